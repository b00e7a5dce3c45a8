/*
 * Turns a press on a paging button into a page name, a log line and, inside a shell, a page
 * change. runPagingRule() takes the name from neighbourPage() and logs it before the shell is
 * asked, so a page without a shell logs the same text.
 */
#include "content/paging_rule.h"

#include "runtime/core/format.h"
#include "runtime/core/log.h"
#include "shell/shell_api.h"

namespace lectern::content {
namespace {

// The value of one character: a decimal digit counts as itself, anything else as 0.
int digitValue(std::string_view s) {
  return s.size() == 1 && s[0] >= '0' && s[0] <= '9' ? s[0] - '0' : 0;
}

}  // namespace

std::optional<PagingButton> pagingButtonOf(std::string_view instanceName) {
  if (instanceName == "btn_up") return PagingButton::Up;
  if (instanceName == "btn_down") return PagingButton::Down;
  return std::nullopt;
}

std::string neighbourPage(std::string_view loadItem, PagingButton button) {
  const std::string title = rt::charAt(loadItem, 7);
  const std::string sub = rt::charAt(loadItem, 8);
  const std::string stem = "content" + title;
  // A first page such as "content3" has no 9th character: both buttons lead to "content31".
  if (sub.empty()) return stem + "1";
  const int value = digitValue(sub);
  // From "content35" Up gives "content34"; from "content31" the value falls to 0 and the digit is
  // dropped, giving "content3".
  if (button == PagingButton::Up) return value - 1 == 0 ? stem : stem + rt::formatInt(value - 1);
  return stem + rt::formatInt(value + 1);
}

std::string pagingLogLine(std::string_view name, PagingLog log, int kind) {
  std::string line = "開啟" + std::string(name) + "頁面";
  switch (log) {
    case PagingLog::WithKind:
      return line + "，種類為" + rt::formatInt(kind);
    case PagingLog::BlankKind:
      return line + "，種類為";
    case PagingLog::Short:
      return line;
  }
  // Reached only by a value outside the three enumerators.
  return line;
}

std::string runPagingRule(const rt::DisplayObject& page, std::string_view loadItem,
                          PagingButton button, const PagingForm& form, int kind) {
  std::string name = neighbourPage(loadItem, button);
  rt::log(pagingLogLine(name, form.log, kind));
  if (shell::ShellApi* shell = shell::shellOf(page)) {
    if (form.call == PagingCall::ChangePageWithKind)
      shell->changePageWtihFunc(name, kind);
    else
      shell->changePage(name);
  }
  return name;
}

}  // namespace lectern::content
