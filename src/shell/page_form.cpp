/*
 * Answers the page forms' questions by comparing names and form values, keeping no state.
 */
#include "shell/page_form.h"

namespace lectern::shell {

std::optional<PageForm> parsePageForm(std::optional<std::string_view> option) {
  // The null test comes first because the later comparisons dereference the option.
  if (!option || *option == "A") return PageForm::A;
  if (*option == "B") return PageForm::B;
  if (*option == "C") return PageForm::C;
  return std::nullopt;
}

bool isNavigationName(std::string_view name, PageForm form) {
  for (std::string_view prefix : {"book", "dir", "section", "content", "exit", "back"})
    if (name.starts_with(prefix)) return true;
  if (name == "open_wb") return true;
  return form != PageForm::C && name == "pdfBtn";
}

PressRoute routePress(std::string_view name, PageForm form) {
  if (name == "exitBtn") return PressRoute::ExitAll;
  if (name == "pdfBtn" && form != PageForm::C) return PressRoute::OpenPdf;
  // "exitBook" lands here: its prefix makes it a navigation name, but only "exitBtn" exits.
  return PressRoute::ChangePage;
}

bool servesVersionLabel(PageForm form) {
  return form != PageForm::C;
}

}  // namespace lectern::shell
