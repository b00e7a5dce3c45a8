#pragma once
// The shell's platform services on the real system: the application and documents folders,
// the existence test, the default viewer, the atomic replacing write and the spare folders of
// the teaching record.
#include "shell/shell_platform.h"

namespace lectern::shell {

class SystemPlatform : public ShellPlatform {
 public:
  std::filesystem::path applicationFolder() const override;
  std::filesystem::path documentsFolder() const override;
  bool fileExists(const std::filesystem::path& file) const override;
  bool openWithDefaultApp(const std::filesystem::path& file) override;
  bool replaceFile(const std::filesystem::path& file, std::string_view utf8Text,
                   std::string& error) override;
  // "lectern" in the user's data folder, then a folder of this user's and this home folder's
  // in /var/tmp and in the system's temporary folder: the first is kept, the others are on
  // another file system more often than not (a full home folder leaves them room); /var/tmp
  // outlasts a restart, the temporary folder does not. Two home folders of one user (a fresh
  // HOME for a class) never share a spare.
  std::vector<std::filesystem::path> spareFolders() const override;
  bool makeSpareFolder(const std::filesystem::path& folder, std::string& error) override;
  void removeFile(const std::filesystem::path& file) override;
  // The home folder, when the documents folder is another.
  std::vector<std::filesystem::path> earlierRecordFolders() const override;
  // False under /tmp and on a file system in memory.
  bool lastsAcrossRestart(const std::filesystem::path& folder) const override;
};

}  // namespace lectern::shell
