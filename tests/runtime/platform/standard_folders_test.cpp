/*
 * Checks how the documents, data and application folders are worked out. The documents and data
 * tests pass the home, config and data folders as plain strings, in that order, so the results
 * come from those strings and the files written for the test. A documents result also depends on
 * which folders exist, so those tests build a real temporary home first. The application folder is
 * process-wide state instead, and its test has to put that state back.
 */
#include "runtime/platform/standard_folders.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/platform/temp_folder.h"

namespace lectern::rt {
namespace {

using testing::TempFolder;
using testing::writeFile;

// Rows share one temporary home and differ in the text of user-dirs.dirs. A row gets its own
// folder back only if that folder was created above. "Dokumente" is well-formed but was not
// created, so that row expects the home folder.
TEST(DocumentsFolder, ComesFromTheUserDirsFileElseHome) {
  TempFolder home;
  std::filesystem::create_directories(home / "Documents");
  std::filesystem::create_directories(home / "文件 夾");
  std::filesystem::create_directories(home / "elsewhere");
  // The quotes are part of the folder's name; the "escaped quote" row writes them in the file with
  // backslashes, which have to be gone from the result.
  std::filesystem::create_directories(home / "say \"hi\"");
  const std::string h = home.path().string();
  struct Case {
    const char* name;
    std::string userDirs;  // empty: no file
    std::filesystem::path expected;
  };
  const Case cases[] = {
      {"no file", "", home.path()},
      {"under home", "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n", home / "Documents"},
      {"cjk and space", "XDG_DOCUMENTS_DIR=\"$HOME/文件 夾\"\n", home / "文件 夾"},
      {"absolute", "XDG_DOCUMENTS_DIR=\"" + h + "/elsewhere\"\n", home / "elsewhere"},
      {"escaped quote", "XDG_DOCUMENTS_DIR=\"$HOME/say \\\"hi\\\"\"\n", home / "say \"hi\""},
      {"blanks around", "  XDG_DOCUMENTS_DIR = \"$HOME/Documents\"\n", home / "Documents"},
      {"later line wins",
       "XDG_DOCUMENTS_DIR=\"$HOME/elsewhere\"\nXDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n",
       home / "Documents"},
      {"other keys only", "XDG_DESKTOP_DIR=\"$HOME/Documents\"\n", home.path()},
      {"commented out", "# XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n", home.path()},
      {"folder missing", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", home.path()},
      {"relative value", "XDG_DOCUMENTS_DIR=\"Documents\"\n", home.path()},
      {"not $HOME", "XDG_DOCUMENTS_DIR=\"$HOMEDocuments\"\n", home.path()},
      {"home itself", "XDG_DOCUMENTS_DIR=\"$HOME/\"\n", home.path()},
      {"unclosed quote", "XDG_DOCUMENTS_DIR=\"$HOME/Documents\n", home.path()},
  };
  for (const Case& c : cases) {
    // Clears what the previous row wrote, so that a row without a file finds none wherever it
    // stands in the table. Removing a file that is not there is no error.
    std::filesystem::remove(home / ".config/user-dirs.dirs");
    if (!c.userDirs.empty()) writeFile(home / ".config/user-dirs.dirs", c.userDirs);
    EXPECT_EQ(documentsFolderIn({h, "", ""}), c.expected) << c.name;
    // With a trailing slash on home, simply pasting it in for $HOME would turn "$HOME/Documents"
    // into "<home>//Documents".
    EXPECT_EQ(documentsFolderIn({h + "/", "", ""}).string().find("//"), std::string::npos)
        << c.name;
  }
}

// The two files name different existing folders, so the result shows which file was read. $HOME in
// the value still means the home folder, even when the file lies elsewhere.
TEST(DocumentsFolder, ReadsTheConfigFolderNamedByXdgConfigHome) {
  TempFolder home;
  TempFolder config;
  std::filesystem::create_directories(home / "Documents");
  std::filesystem::create_directories(home / "Papers");
  writeFile(home / ".config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n");
  writeFile(config / "user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
  const std::string h = home.path().string();
  EXPECT_EQ(documentsFolderIn({h, config.path().string(), ""}), home / "Papers");
  // A relative config folder is not a config folder: the default one is read.
  EXPECT_EQ(documentsFolderIn({h, "relative/config", ""}), home / "Documents");
}

// These paths are compared as they stand and are not created here, unlike the documents folders
// above.
TEST(DataFolder, IsXdgDataHomeWhenAbsoluteElseUnderHome) {
  EXPECT_EQ(dataFolderIn({"/home/t", "", "/srv/data"}), "/srv/data");
  EXPECT_EQ(dataFolderIn({"/home/t", "", ""}), "/home/t/.local/share");
  EXPECT_EQ(dataFolderIn({"/home/t", "", "relative/data"}), "/home/t/.local/share");
}

TEST(ApplicationFolder, IsTheExecutablesFolderUnlessOverridden) {
  EXPECT_EQ(applicationFolder().path(),
            std::filesystem::read_symlink("/proc/self/exe").parent_path());
  overrideApplicationFolder("/opt/book");
  EXPECT_EQ(applicationFolder().nativePath(), "/opt/book");
  // Passing nullopt clears the override. Left in place, it would reach whatever runs later in the
  // same process.
  overrideApplicationFolder(std::nullopt);
  EXPECT_EQ(applicationFolder().path(),
            std::filesystem::read_symlink("/proc/self/exe").parent_path());
}

}  // namespace
}  // namespace lectern::rt
