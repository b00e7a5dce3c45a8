#pragma once
// Custom3 (activity kind "custom3"): three pieces `move1`..`move3` dragged onto the targets
// `hit1`..`hit3`. A piece dropped where its drawn pixels meet a target's is judged by the first
// target so met: its own target shows it done (frame 2) and the piece is hidden, another plays
// the wrong sound; the piece springs back home in every case. `btn_ans` shows the whole answer
// and, pressed again (or once everything is placed), starts over.
//
// Sounds, fire and forget: `sound_ans` (a right drop, every answer press), `sound_wrong`.
// On the pause list: focus loss stops all sounds.
#include <array>
#include <memory>

#include "content/activity_controller.h"
#include "runtime/display/geometry.h"

namespace lectern::rt {
class DisplayObject;
class Event;
class MovieClip;
}  // namespace lectern::rt

namespace lectern::content {
class ContentPage;
}

namespace lectern::exercises {

class Custom3 : public content::ActivityController,
                public content::Exits,
                public content::PausesMusic {
 public:
  explicit Custom3(content::ContentPage& page) : nowThis_(page) {}

  void init();
  void exit() override;
  void stopMusic() override;
  void continueMusic() override {}

  bool answerShown() const { return bol_; }

 private:
  void onPieceDown(rt::Event& e);
  void onPieceUp(rt::Event& e);
  void onAnswerDown(rt::Event& e);
  void judge(rt::DisplayObject& piece);
  void showAnswer(bool shown);

  content::ContentPage& nowThis_;
  std::array<std::shared_ptr<rt::DisplayObject>, 3> pieces_;
  std::array<std::shared_ptr<rt::MovieClip>, 3> targets_;
  std::shared_ptr<rt::MovieClip> answer_;
  rt::Point home_;
  bool bol_ = false;
};

}  // namespace lectern::exercises
