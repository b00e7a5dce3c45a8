#pragma once
// The two folders the program starts from: the application folder (where the executable is
// installed, beside which the book lies) and the user's documents folder (where the one file
// the program writes is kept).
#include <filesystem>
#include <optional>
#include <string>

#include "runtime/platform/file_location.h"

namespace lectern::rt {

// The folder that holds the running executable (read from /proc/self/exe), or the override.
FileLocation applicationFolder();
// Points applicationFolder() at another folder (a test's book); nullopt restores the real one.
void overrideApplicationFolder(std::optional<std::filesystem::path> folder);

// What the documents folder is looked up from.
struct UserFolderEnvironment {
  std::string home;           // $HOME, or the password database's home when that is unset
  std::string xdgConfigHome;  // $XDG_CONFIG_HOME; empty or relative means $HOME/.config
  std::string xdgDataHome;    // $XDG_DATA_HOME; empty or relative means $HOME/.local/share
};

// The documents folder named by XDG_DOCUMENTS_DIR in user-dirs.dirs of the config folder, when
// that names an existing folder; otherwise the home folder.
std::filesystem::path documentsFolderIn(const UserFolderEnvironment& env);
// The same, for this process's environment.
UserFolderEnvironment currentUserFolderEnvironment();
FileLocation documentsFolder();

// The user's data folder ($XDG_DATA_HOME, by default ~/.local/share), where programs keep the
// files that are theirs rather than the user's documents. It need not exist yet.
std::filesystem::path dataFolderIn(const UserFolderEnvironment& env);
FileLocation dataFolder();

}  // namespace lectern::rt
