#pragma once
// The shell's navigation state and the page-name rules that turn the name a page sends into the
// module file to load. The rules only compute; the shell reads, loads and swaps.
#include <optional>
#include <string>
#include <string_view>

namespace lectern::shell {

// Which path rule places the file.
enum class PageFolder { Base, Dir, Page };

struct PageTarget {
  PageFolder folder = PageFolder::Base;
  std::string fileName;  // without the module extension
  bool operator==(const PageTarget&) const = default;
};

struct NavigationState {
  std::string nowPage = "HomePage";
  std::string nowDir = "dir1";
  std::optional<std::string> nowSection;  // unset until the first section page
  std::optional<std::string> nowContent;
  bool operator==(const NavigationState&) const = default;

  // "dir2" -> "2"; the suffix after the leading "dir", taken whole.
  std::string chapterSuffix() const { return nowDir.substr(3); }
  // "section3" -> "3"; empty while no section has been opened.
  std::string sectionSuffix() const { return nowSection ? nowSection->substr(7) : std::string(); }
};

// "open_wb" is the whiteboard; "backBook" and "close_wb" are the home page.
std::string applyPageAliases(std::string_view name);

// Applies the page-name rules in order. On a match the state is updated and the target returned;
// otherwise the state is unchanged and nothing is returned. `volumeDigit` is the last character
// of the book code. Names that would leave their folder (a path separator or "..") match no rule,
// and neither does a content name while no section has been opened.
std::optional<PageTarget> applyPageRules(NavigationState& state, std::string_view name,
                                         std::string_view volumeDigit);

}  // namespace lectern::shell
