#pragma once
// The system's platform services on a test's folders: the application folder of the book under
// test, a documents folder and spare record folders of the test's own (none unless given, so
// that no test reaches the user's own; none earlier, and all of them lasting unless told), and
// no viewer started (the files asked for are noted).
#include <algorithm>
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
  std::vector<std::filesystem::path> earlierRecordFolders() const override { return earlier; }
  bool lastsAcrossRestart(const std::filesystem::path& folder) const override {
    return std::find(fleeting.begin(), fleeting.end(), folder) == fleeting.end();
  }
  bool openWithDefaultApp(const std::filesystem::path& file) override {
    opened.push_back(file.string());
    return true;
  }

  std::filesystem::path app;
  std::filesystem::path documents;
  std::vector<std::filesystem::path> spares;
  std::vector<std::filesystem::path> earlier;   // folders that held the record before
  std::vector<std::filesystem::path> fleeting;  // folders emptied at a restart
  std::vector<std::string> opened;
};

}  // namespace lectern::test
