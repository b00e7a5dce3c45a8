/*
 * Decides whether a loaded module may stand as a page, testing its root's dynamic type first and
 * one exact pair of page and class names second.
 */
#include "shell/page_class_check.h"

#include "runtime/display/movie_clip.h"
#include "runtime/module/module.h"
#include "shell/page.h"

namespace lectern::shell {
namespace {

constexpr std::string_view kWhiteBoardPage = "WhiteBoard";
constexpr std::string_view kWhiteBoardClass = "whiteBoardMain";

}  // namespace

std::optional<std::string> pageClassRefusal(const rt::Module& module, std::string_view pageName) {
  if (std::dynamic_pointer_cast<Page>(module.root())) return std::nullopt;
  // Both names must match: the class is refused under another page name.
  if (pageName == kWhiteBoardPage && module.className() == kWhiteBoardClass) return std::nullopt;
  const std::string cls =
      module.className().empty() ? "a plain clip" : "\"" + module.className() + "\"";
  return "its class " + cls + " is not a page";
}

}  // namespace lectern::shell
