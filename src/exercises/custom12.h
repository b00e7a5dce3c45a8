#pragma once
// Custom12 (activity kind "custom12"): the page clip `bgm` carries the music and plays from
// frame 2; at its frames 278 and 354 the pictures change: first `mc1` shows frame 2 and `mc2`
// hides, then `mc1` hides and `mc2` shows frame 2. The reveal follows the clip's frames, so it
// stays in step when the music pauses. `btn_up` / `btn_down` page on with hand-over kind 0.
//
// On the pause list: focus loss stops `bgm`; focus return plays it on unless it stands on its
// last frame.
#include <memory>

#include "content/activity_controller.h"
#include "exercises/exercise_kit.h"

namespace lectern::rt {
class Event;
class MovieClip;
}  // namespace lectern::rt

namespace lectern::exercises {

class Custom12 : public content::ActivityController,
                 public content::Exits,
                 public content::PausesMusic {
 public:
  static constexpr int kFirstReveal = 278;
  static constexpr int kSecondReveal = 354;
  static constexpr const char* kChangeView = "changeView";

  explicit Custom12(content::ContentPage& page) : nowThis_(page), paging_(page, kPagingHandOver) {}

  void init();
  void exit() override;
  void stopMusic() override;
  void continueMusic() override;

  int count() const { return count_; }

 private:
  void bgmStep();
  void changeView1(rt::Event& e);

  content::ContentPage& nowThis_;
  PagingButtons paging_;
  std::shared_ptr<rt::MovieClip> bgm_, mc1_, mc2_;
  int count_ = 1;
};

}  // namespace lectern::exercises
