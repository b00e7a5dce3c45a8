#pragma once
// The sub-page paging rule: `btn_up` and `btn_down` on a page of a sequence ("content" + T, then
// "content" + T + S for S = 1 to 9) name the neighbouring page from the page's load item, which
// holds the page's own name. Only its 8th character (T) and 9th (S) are read.
//
// Every controller that pages runs the same naming steps and differs only in the hand-over
// kind, the shell operation and the log text; PagingForm holds those choices.
#include <optional>
#include <string>
#include <string_view>

namespace lectern::rt {
class DisplayObject;
}

namespace lectern::content {

enum class PagingButton { Up, Down };

// The button by its instance name: "btn_up" or "btn_down"; nothing for any other name.
std::optional<PagingButton> pagingButtonOf(std::string_view instanceName);

// The neighbour's page name. A 9th character that is not a digit (or is "0") counts as 0, so
// `btn_up` then names "content" + T + "-1".
std::string neighbourPage(std::string_view loadItem, PagingButton button);

enum class PagingLog {
  WithKind,   // "開啟" + name + "頁面，種類為" + kind
  BlankKind,  // "開啟" + name + "頁面，種類為", nothing after it
  Short,      // "開啟" + name + "頁面"
};

enum class PagingCall {
  ChangePage,          // changePage(name): no kind travels
  ChangePageWithKind,  // changePageWtihFunc(name, kind): the kind is handed to the next page
};

struct PagingForm {
  PagingLog log = PagingLog::WithKind;
  PagingCall call = PagingCall::ChangePage;
};

// The `btnOnly` form (also that of the paging forms of Custom6 and Custom10): kind 0,
// changePage, the log text with the kind.
inline constexpr PagingForm kPagingKindZero{PagingLog::WithKind, PagingCall::ChangePage};

std::string pagingLogLine(std::string_view name, PagingLog log, int kind);

// Runs the rule for a press: names the neighbour, logs it, and asks the shell of `page` to open
// it, when the page was loaded into the shell. A page shown alone only logs. Returns the name.
std::string runPagingRule(const rt::DisplayObject& page, std::string_view loadItem,
                          PagingButton button, const PagingForm& form, int kind = 0);

}  // namespace lectern::content
