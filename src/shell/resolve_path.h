#pragma once
// The path rules: a name becomes a file location under the base folder by joining, one rule for
// each folder of the book's tree. Nothing is tested for existence or normalised; the one check
// is that a name cannot leave its folder (page names come from the art, load items from text
// fields), which is refused with a log line.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/module/module_extension.h"
#include "runtime/platform/file_location.h"
#include "shell/path_const.h"

namespace lectern::shell {

// True when a name holds a path separator, "..", or a NUL.
bool leavesFolder(std::string_view name);

// Locations show in the debug log in URL form.
using rt::fileUrl;

class PathRules {
 public:
  // `applicationFolder` is the desktop build's base folder; a relative device folder is taken
  // under `documentsFolder` (an absolute one stands for itself).
  PathRules(BuildConstants constants, std::filesystem::path applicationFolder,
            std::string moduleExtension, std::filesystem::path documentsFolder = {});

  // The root of the book's folder tree, ending in a separator.
  const std::string& baseFolder() const { return base_; }
  const std::string& moduleExtension() const { return extension_; }

  // Each returns nothing (after logging the refusal) for a name that would leave its folder.
  std::optional<std::filesystem::path> resolveOther(std::string_view name) const;
  std::optional<std::filesystem::path> resolveDir(std::string_view name) const;  // logs "dir:"
  std::optional<std::filesystem::path> resolvePage(std::string_view name) const;
  std::optional<std::filesystem::path> resolveSwf(std::string_view name) const;
  std::optional<std::filesystem::path> resolveGame(std::string_view name) const;
  std::optional<std::filesystem::path> resolveMovie(std::string_view name) const;

 private:
  std::optional<std::filesystem::path> join(std::string_view folder, std::string_view name,
                                            bool appendExtension) const;
  std::string base_;
  std::string extension_;
};

// Logs the refusal of a name that would leave its folder; true when refused.
bool refuseFolderEscape(std::string_view name);

// The shell's one set of rules, served to every module: the build constants of this build and
// the application folder set at start-up.
class ResolvePath {
 public:
  static void configure(std::filesystem::path applicationFolder,
                        std::filesystem::path documentsFolder = {},
                        BuildConstants constants = BuildConstants::fromBuild(),
                        std::string moduleExtension = std::string(rt::kModuleExtension));
  static const PathRules& rules();
  // The application folder given at start-up (the platform's before it).
  static const std::filesystem::path& applicationFolder();

  static std::optional<std::filesystem::path> resolveOther(std::string_view n) {
    return rules().resolveOther(n);
  }
  static std::optional<std::filesystem::path> resolveDir(std::string_view n) {
    return rules().resolveDir(n);
  }
  static std::optional<std::filesystem::path> resolvePage(std::string_view n) {
    return rules().resolvePage(n);
  }
  static std::optional<std::filesystem::path> resolveSwf(std::string_view n) {
    return rules().resolveSwf(n);
  }
  static std::optional<std::filesystem::path> resolveGame(std::string_view n) {
    return rules().resolveGame(n);
  }
  static std::optional<std::filesystem::path> resolveMovie(std::string_view n) {
    return rules().resolveMovie(n);
  }
};

}  // namespace lectern::shell
