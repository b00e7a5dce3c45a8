#pragma once
// Custom11 (activity kind "custom11"): pieces named "photo" + number dragged into the five slots
// `hit1`..`hit5`. The first slot (in number order) whose box meets the piece's decides: slot K
// takes piece K (frame K + 1, the piece hidden, `sound_good`); any other piece plays
// `sound_bad`. The piece springs back home in every case. `clearBtn` empties every slot.
// Clips named "ani"... are put on frame 1 at the start and by clear.
//
// The feedback sounds share one held channel. On the pause list: focus loss stops that channel.
#include <memory>

#include "content/activity_controller.h"
#include "exercises/exercise_kit.h"

namespace lectern::rt {
class DisplayObject;
class Event;
}  // namespace lectern::rt

namespace lectern::exercises {

class Custom11 : public content::ActivityController,
                 public content::Exits,
                 public content::PausesMusic {
 public:
  explicit Custom11(content::ContentPage& page) : nowThis_(page) {}

  void init();
  void exit() override;
  void stopMusic() override;
  void continueMusic() override {}

  const HeldChannel& goodChannel() const { return goodCh_; }

 private:
  void onPieceDown(rt::Event& e);
  void onPageUp(rt::Event& e);
  void onClearDown(rt::Event& e);
  void judge(rt::DisplayObject& piece);
  void resetClips();

  content::ContentPage& nowThis_;
  double orix_ = 0, oriy_ = 0;
  std::shared_ptr<rt::DisplayObject> nowItem_;
  HeldChannel goodCh_;
};

}  // namespace lectern::exercises
