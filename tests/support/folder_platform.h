#pragma once
// The system's platform services on a test's folders: the application folder of the book under
// test, a documents folder and spare record folders of the test's own (none unless given, so
// that no test reaches the user's own), and no viewer started (the files asked for are noted).
#include <filesystem>
#include <string>
#include <vector>

#include "shell/system_platform.h"

namespace lectern::test {

class FolderPlatform : public shell::SystemPlatform {
 public:
  FolderPlatform(std::filesystem::path app, std::filesystem::path documents,
                 std::vector<std::filesystem::path> spares = {})
      : app(std::move(app)), documents(std::move(documents)), spares(std::move(spares)) {}

  std::filesystem::path applicationFolder() const override { return app; }
  std::filesystem::path documentsFolder() const override { return documents; }
  std::vector<std::filesystem::path> spareFolders() const override { return spares; }
  bool openWithDefaultApp(const std::filesystem::path& file) override {
    opened.push_back(file.string());
    return true;
  }

  std::filesystem::path app;
  std::filesystem::path documents;
  std::vector<std::filesystem::path> spares;
  std::vector<std::string> opened;
};

}  // namespace lectern::test
