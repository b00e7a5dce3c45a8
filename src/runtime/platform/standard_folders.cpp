/*
 * Finds the application, documents and data folders. The documents and data folders are worked out
 * from a UserFolderEnvironment passed in, so they can be computed for a made-up user; the versions
 * without parameters read the process environment anew on each call. For documents, the user's
 * user-dirs.dirs file is read as well. The application folder comes from an override or else from
 * the running executable.
 */
#include "runtime/platform/standard_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <system_error>
#include <vector>

namespace lectern::rt {
namespace {

// A function-local static is built on first use, so an override can be set even during static
// initialisation elsewhere.
std::optional<std::filesystem::path>& applicationFolderOverride() {
  static std::optional<std::filesystem::path> folder;
  return folder;
}

std::string_view skipBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}

// One line of user-dirs.dirs: XDG_DOCUMENTS_DIR="$HOME/Documents" or ="/absolute/path", with
// backslash escapes inside the quotes. Any other form is not a documents line.
std::optional<std::filesystem::path> documentsLineValue(std::string_view line,
                                                        const std::string& home) {
  static constexpr std::string_view kKey = "XDG_DOCUMENTS_DIR";
  line = skipBlanks(line);
  if (!line.starts_with(kKey)) return std::nullopt;
  line = skipBlanks(line.substr(kKey.size()));
  if (line.empty() || line.front() != '=') return std::nullopt;
  line = skipBlanks(line.substr(1));
  if (line.empty() || line.front() != '"') return std::nullopt;
  line.remove_prefix(1);

  std::string value;
  bool underHome = false;
  // The character after $HOME must end the name: "$HOMEWORK/x" is refused, as is a relative path.
  if (line.starts_with("$HOME") && (line.size() == 5 || line[5] == '/' || line[5] == '"')) {
    underHome = true;
    line.remove_prefix(5);
  } else if (line.empty() || line.front() != '/') {
    return std::nullopt;
  }
  bool closed = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (c == '"') {
      closed = true;
      break;
    }
    // An escaped character is taken literally, so \" does not end the value.
    if (c == '\\' && i + 1 < line.size()) c = line[++i];
    value.push_back(c);
  }
  if (!closed) return std::nullopt;
  if (!underHome) return std::filesystem::path(value);
  // Joining a path that starts with "/" would replace home. With home /home/a, "$HOME/Docs" leaves
  // "/Docs", which becomes "Docs" and gives /home/a/Docs.
  std::string_view rest = value;
  while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
  if (rest.empty()) return std::filesystem::path(home);
  return std::filesystem::path(home) / rest;
}

std::string passwordHome() {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  // The entry's strings lie in buffer, so pw_dir is copied into the returned string before buffer
  // goes.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir)
    return found->pw_dir;
  return "/";
}

}  // namespace

FileLocation applicationFolder() {
  if (applicationFolderOverride()) return FileLocation(*applicationFolderOverride());
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // Without a readable /proc link the working folder stands in.
  if (ec) return FileLocation(std::filesystem::current_path());
  return FileLocation(exe.parent_path());
}

void overrideApplicationFolder(std::optional<std::filesystem::path> folder) {
  applicationFolderOverride() = std::move(folder);
}

std::filesystem::path documentsFolderIn(const UserFolderEnvironment& env) {
  std::filesystem::path home =
      env.home.empty() ? std::filesystem::path("/") : std::filesystem::path(env.home);
  std::filesystem::path config = env.xdgConfigHome;
  // A relative XDG_CONFIG_HOME is ignored just like an empty one.
  if (config.empty() || config.is_relative()) config = home / ".config";

  std::optional<std::filesystem::path> documents;
  // A file that cannot be opened yields no lines, and home is returned.
  std::ifstream in(config / "user-dirs.dirs");
  std::string line;
  while (std::getline(in, line)) {
    if (skipBlanks(line).starts_with('#')) continue;
    // A later line wins, as with the tools that write the file.
    if (auto value = documentsLineValue(line, home.string())) documents = std::move(value);
  }
  std::error_code ec;
  // The error_code form does not throw; a configured folder that is missing or not a directory
  // gives home instead.
  if (documents && std::filesystem::is_directory(*documents, ec)) return *documents;
  return home;
}

UserFolderEnvironment currentUserFolderEnvironment() {
  UserFolderEnvironment env;
  const char* home = std::getenv("HOME");
  env.home = home && *home ? home : passwordHome();
  if (const char* config = std::getenv("XDG_CONFIG_HOME")) env.xdgConfigHome = config;
  if (const char* data = std::getenv("XDG_DATA_HOME")) env.xdgDataHome = data;
  return env;
}

FileLocation documentsFolder() {
  return FileLocation(documentsFolderIn(currentUserFolderEnvironment()));
}

std::filesystem::path dataFolderIn(const UserFolderEnvironment& env) {
  std::filesystem::path data = env.xdgDataHome;
  // Unlike the documents folder, this one is returned without checking that it exists.
  if (!data.empty() && data.is_absolute()) return data;
  std::filesystem::path home =
      env.home.empty() ? std::filesystem::path("/") : std::filesystem::path(env.home);
  return home / ".local" / "share";
}

FileLocation dataFolder() {
  return FileLocation(dataFolderIn(currentUserFolderEnvironment()));
}

}  // namespace lectern::rt
