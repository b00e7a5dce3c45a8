#pragma once
// The answer pages of Custom17 and Custom18: `btn_ans` (frame 1 normal, 2 under the pointer or
// just after hiding the answer, 3 answer shown) shows and hides the answer clip `ansMc` and
// plays `sound_ans` at every press (fire and forget; the missing-symbol line names no symbol).
// `btn_up` / `btn_down` page to the neighbouring sub-pages. Custom18 adds one zoom view: `btn_mag`
// shows `bigMc` as the art has it, and its `closeBtn` hides it.
//
// Not on the pause list.
#include <memory>

#include "content/activity_controller.h"
#include "exercises/exercise_kit.h"

namespace lectern::rt {
class DisplayObject;
class Event;
class MovieClip;
}  // namespace lectern::rt

namespace lectern::exercises {

class AnswerToggle : public content::ActivityController, public content::Exits {
 public:
  AnswerToggle(content::ContentPage& page, bool withZoomView);

  void init();
  void exit() override;

 private:
  void onAnsOver(rt::Event& e);
  void onAnsOut(rt::Event& e);
  void onAnsDown(rt::Event& e);
  void showBig(rt::Event& e);
  void closeBig(rt::Event& e);

  content::ContentPage& nowThis_;
  const bool withZoomView_;
  PagingButtons paging_;
  std::shared_ptr<rt::MovieClip> ansBtn_, bigMc_;
  std::shared_ptr<rt::DisplayObject> ansMc_, magBtn_, closeBtn_;
};

class Custom17 : public AnswerToggle {
 public:
  explicit Custom17(content::ContentPage& page) : AnswerToggle(page, false) {}
};

class Custom18 : public AnswerToggle {
 public:
  explicit Custom18(content::ContentPage& page) : AnswerToggle(page, true) {}
};

}  // namespace lectern::exercises
