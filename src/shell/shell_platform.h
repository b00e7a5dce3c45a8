#pragma once
// What the shell's services need of the platform, behind one small interface so that the
// rules can be tested without touching the real documents folder or opening a viewer.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lectern::shell {

class ShellPlatform {
 public:
  virtual ~ShellPlatform() = default;
  virtual std::filesystem::path applicationFolder() const = 0;
  virtual std::filesystem::path documentsFolder() const = 0;
  virtual bool fileExists(const std::filesystem::path& file) const = 0;
  // Opens the file with the application the system assigns to it; false when none could start.
  virtual bool openWithDefaultApp(const std::filesystem::path& file) = 0;
  // Replaces the file's content as a whole (the old content survives a failed write).
  virtual bool replaceFile(const std::filesystem::path& file, std::string_view utf8Text,
                           std::string& error) = 0;

  // Folders of the program's own for a teaching record that the documents folder cannot take,
  // in the order they are tried; they need not exist yet.
  virtual std::vector<std::filesystem::path> spareFolders() const = 0;
  // Makes a spare folder when it is missing (open to this user only).
  virtual bool makeSpareFolder(const std::filesystem::path& folder, std::string& error) = 0;
  // Removes a file when it is there (and what killed writes of it left behind).
  virtual void removeFile(const std::filesystem::path& file) = 0;

  // Folders that held the teaching record before the documents folder took it (the home
  // folder, which holds it while the documents folder is missing): read, never written.
  virtual std::vector<std::filesystem::path> earlierRecordFolders() const { return {}; }
  // Whether a file in the folder is still there after the system restarts (a temporary folder
  // is emptied then).
  virtual bool lastsAcrossRestart(const std::filesystem::path&) const { return true; }
};

}  // namespace lectern::shell
