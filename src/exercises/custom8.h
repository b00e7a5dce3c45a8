#pragma once
// Custom8 (activity kind "custom8"): a press on `goodBtn` plays the praise sound `sound_good`
// on one held channel, so a new praise restarts it. On the pause list: focus loss stops the
// praise (and every sound); it is not resumed.
#include <memory>

#include "content/activity_controller.h"
#include "exercises/exercise_kit.h"

namespace lectern::rt {
class DisplayObject;
class Event;
}  // namespace lectern::rt

namespace lectern::exercises {

class Custom8 : public content::ActivityController,
                public content::Exits,
                public content::PausesMusic {
 public:
  explicit Custom8(content::ContentPage& page) : nowThis_(page) {}

  void init();
  void exit() override;
  void stopMusic() override;
  void continueMusic() override {}

  const HeldChannel& goodChannel() const { return goodCh_; }

 private:
  void goodSnd(rt::Event& e);

  content::ContentPage& nowThis_;
  HeldChannel goodCh_;
  std::shared_ptr<rt::DisplayObject> goodBtn_;
};

}  // namespace lectern::exercises
