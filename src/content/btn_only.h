#pragma once
// btnOnly, the paging-only controller of pages whose art needs nothing but `btn_up` and
// `btn_down`: a press on either opens the neighbouring sub-page by the paging rule, with
// hand-over kind 0 through changePage. It offers no exit(), no pause and no tool hand-over: its
// only registrations are on the page's own buttons and leave with the page.
#include "content/activity_controller.h"

namespace lectern::rt {
class Event;
}

namespace lectern::content {

class ContentPage;

class btnOnly : public ActivityController {
 public:
  explicit btnOnly(ContentPage& page) : nowThis_(page) {}

  // Hooks the press of each paging button that is a direct child of the page; a missing one is
  // skipped without a word.
  void init();

 private:
  void onBtnDown(rt::Event& e);

  ContentPage& nowThis_;
};

}  // namespace lectern::content
