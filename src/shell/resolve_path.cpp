/*
 * Turns names into file locations by joining strings: base folder, subfolder, name and, for some
 * folders, the module extension. The base is settled once, when a rule set is built, and the
 * resolve methods differ only in what they hand to the shared join. One rule set and one
 * application folder are held in function statics, which configuring replaces together.
 */
#include "shell/resolve_path.h"

#include <memory>

#include "runtime/core/log.h"
#include "runtime/platform/standard_folders.h"

namespace lectern::shell {
namespace {

std::string withSeparator(std::string folder) {
  // The empty test must come first, as back() is undefined on an empty string.
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

std::filesystem::path& shellApplicationFolder() {
  // Holds the platform's folder from first use until a configure call overwrites it.
  static std::filesystem::path folder = rt::applicationFolder().path();
  return folder;
}

std::unique_ptr<PathRules>& shellRules() {
  static std::unique_ptr<PathRules> rules;
  return rules;
}

}  // namespace

bool leavesFolder(std::string_view name) {
  // ".." is matched anywhere, so "a..b" is refused as well, while an empty name passes.
  return name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos ||
         name.find("..") != std::string_view::npos || name.find('\0') != std::string_view::npos;
}

bool refuseFolderEscape(std::string_view name) {
  if (!leavesFolder(name)) return false;
  rt::log("Error : 名稱 " + std::string(name) + " 含有路徑分隔或 ..,拒絕使用。");
  return true;
}

PathRules::PathRules(BuildConstants constants, std::filesystem::path applicationFolder,
                     std::string moduleExtension, std::filesystem::path documentsFolder)
    : extension_(std::move(moduleExtension)) {
  if (constants.desktop()) {
    base_ = withSeparator(applicationFolder.string());
  } else {
    std::filesystem::path device(constants.folderPath);
    // With device folder "books" and documents folder "/docs", the base is "/docs/books/";
    // "/books" would give "/books/".
    base_ =
        withSeparator(device.is_absolute() ? device.string() : (documentsFolder / device).string());
  }
}

std::optional<std::filesystem::path> PathRules::join(std::string_view folder, std::string_view name,
                                                     bool appendExtension) const {
  if (refuseFolderEscape(name)) return std::nullopt;
  // No separator is added here, so the base and the subfolder must each bring their own: "/app/" +
  // "page/" + "dir1" + ".x" gives "/app/page/dir1.x".
  std::string location = base_;
  location += folder;
  location += name;
  if (appendExtension) location += extension_;
  return std::filesystem::path(location);
}

std::optional<std::filesystem::path> PathRules::resolveOther(std::string_view name) const {
  return join("", name, true);
}

std::optional<std::filesystem::path> PathRules::resolveDir(std::string_view name) const {
  auto location = join("dir/", name, true);
  if (location) {
    std::string url = fileUrl(*location);
    rt::log("dir:" + url);
    rt::log(url);
  }
  return location;
}

std::optional<std::filesystem::path> PathRules::resolvePage(std::string_view name) const {
  return join("page/", name, true);
}

std::optional<std::filesystem::path> PathRules::resolveSwf(std::string_view name) const {
  // The name must carry its own extension here, as for games and movies.
  return join("swf/", name, false);
}

std::optional<std::filesystem::path> PathRules::resolveGame(std::string_view name) const {
  return join("game/", name, false);
}

std::optional<std::filesystem::path> PathRules::resolveMovie(std::string_view name) const {
  return join("video/", name, false);
}

void ResolvePath::configure(std::filesystem::path applicationFolder,
                            std::filesystem::path documentsFolder, BuildConstants constants,
                            std::string moduleExtension) {
  // Copied before the next statement moves the parameter away.
  shellApplicationFolder() = applicationFolder;
  // The earlier rule set is destroyed here, so a reference from rules() must not be kept across
  // another configure.
  shellRules() =
      std::make_unique<PathRules>(std::move(constants), std::move(applicationFolder),
                                  std::move(moduleExtension), std::move(documentsFolder));
}

const std::filesystem::path& ResolvePath::applicationFolder() {
  return shellApplicationFolder();
}

const PathRules& ResolvePath::rules() {
  auto& rules = shellRules();
  // Before a shell configures them (a module shown alone), the application folder is the base.
  if (!rules) configure(rt::applicationFolder().path());
  return *rules;
}

}  // namespace lectern::shell
