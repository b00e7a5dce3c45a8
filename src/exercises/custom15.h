#pragma once
// Custom15 (activity kind "custom15"): the sub-page paging buttons `btn_up` / `btn_down` and
// nothing else. Not on the pause list.
#include "content/activity_controller.h"
#include "exercises/exercise_kit.h"

namespace lectern::exercises {

class Custom15 : public content::ActivityController, public content::Exits {
 public:
  explicit Custom15(content::ContentPage& page) : paging_(page, kPagingNoKind) {}

  void init() { paging_.wire(this); }
  void exit() override { paging_.unwire(this); }

 private:
  PagingButtons paging_;
};

}  // namespace lectern::exercises
