#pragma once
// The three forms of the page base class, as pure rules: which children become navigation
// buttons, which shell operation a press selects, and whether the version label is served.
#include <optional>
#include <string_view>

namespace lectern::shell {

// A: version.xml by its native path; B: by its URL, logged first; C: no version label and
// "pdfBtn" is no navigation name.
enum class PageForm { A, B, C };

// The module's "form" option: "A", "B" or "C"; absent gives A; anything else gives nothing.
std::optional<PageForm> parsePageForm(std::optional<std::string_view> option);

// Case-sensitive prefix tests ("book", "dir", "section", "content", "exit", "back") and the
// exact names "open_wb" and, except in form C, "pdfBtn".
bool isNavigationName(std::string_view name, PageForm form);

enum class PressRoute { ExitAll, OpenPdf, ChangePage };

// Only the exact names "exitBtn" and (not in form C) "pdfBtn" leave the page cycle.
PressRoute routePress(std::string_view name, PageForm form);

bool servesVersionLabel(PageForm form);

}  // namespace lectern::shell
