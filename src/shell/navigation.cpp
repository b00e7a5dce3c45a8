/*
 * Turns a page's name into a folder and file name, and records the move in the caller's
 * NavigationState. Aliases are a separate step that applyPageRules does not take itself, so a raw
 * "open_wb" matches no rule. Chapter and section numbers come from earlier dir and section names,
 * so one content name can yield different files.
 */
#include "shell/navigation.h"

#include "shell/resolve_path.h"

namespace lectern::shell {
namespace {
bool startsWith(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && s.substr(0, prefix.size()) == prefix;
}
}  // namespace

std::string applyPageAliases(std::string_view name) {
  if (name == "open_wb") return "WhiteBoard";
  if (name == "backBook" || name == "close_wb") return "HomePage";
  return std::string(name);
}

std::optional<PageTarget> applyPageRules(NavigationState& state, std::string_view name,
                                         std::string_view volumeDigit) {
  if (leavesFolder(name)) return std::nullopt;
  // With nowDir "dir2", "section3" becomes "section23". The substr(7) relies on the argument
  // having passed the "section" prefix test.
  auto sectionFile = [&](const std::string& section) {
    return "section" + state.chapterSuffix() + section.substr(7);
  };

  if (name == "WhiteBoard" || name == "HomePage") {
    state.nowPage = std::string(name);
    return PageTarget{PageFolder::Base, std::string(name)};
  }
  if (startsWith(name, "dir")) {
    state.nowPage = state.nowDir = std::string(name);
    return PageTarget{PageFolder::Dir, std::string(name)};
  }
  if (startsWith(name, "section")) {
    state.nowPage = std::string(name);
    state.nowSection = std::string(name);
    return PageTarget{PageFolder::Dir, sectionFile(*state.nowSection)};
  }
  if (startsWith(name, "content")) {
    // Tested before the first write, so a refused name leaves the state untouched.
    if (!state.nowSection) return std::nullopt;
    state.nowPage = std::string(name);
    state.nowContent = std::string(name);
    // Volume "1", "dir2", "section3" and "content4" give "1-2-3-4".
    std::string file = std::string(volumeDigit) + "-" + state.chapterSuffix() + "-" +
                       state.sectionSuffix() + "-" + std::string(name.substr(7));
    return PageTarget{PageFolder::Page, file};
  }
  if (name == "backHome") {
    state.nowPage = "HomePage";
    return PageTarget{PageFolder::Base, "HomePage"};
  }
  if (name == "backDir") {
    state.nowPage = state.nowDir;
    return PageTarget{PageFolder::Dir, state.nowDir};
  }
  // backPrev depends on nowPage: a dir page leads home, a content page to its section, and other
  // pages match no rule.
  if (name == "backPrev" && startsWith(state.nowPage, "dir")) {
    state.nowPage = "HomePage";
    return PageTarget{PageFolder::Base, "HomePage"};
  }
  if (name == "backPrev" && startsWith(state.nowPage, "content") && state.nowSection) {
    state.nowPage = *state.nowSection;
    return PageTarget{PageFolder::Dir, sectionFile(*state.nowSection)};
  }
  return std::nullopt;
}

}  // namespace lectern::shell
