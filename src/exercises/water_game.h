#pragma once
// WaterGame (activity kind "WaterGame"): once the explanation `sound_explain` has played to its
// end, the child presses a "wate" + k item and a "pool" + k item in either order: a pair of one
// key plays `sound_right` and shows the "wate" item matched (frame 3), any other pair plays
// `sound_wrong`; the last pair also plays `sound_end`. `clearBtn` starts over. On the pause list.
#include <memory>

#include "content/activity_controller.h"
#include "exercises/game_sounds.h"

namespace lectern::rt {
class DisplayObject;
class Event;
}  // namespace lectern::rt

namespace lectern::exercises {

class WaterGame : public content::ActivityController,
                  public content::Exits,
                  public content::PausesMusic {
 public:
  explicit WaterGame(content::ContentPage& page) : nowThis_(page), sounds_(page) {}

  void init();
  void exit() override;
  void stopMusic() override { sounds_.pause(); }
  void continueMusic() override { sounds_.resume(); }

  int requestCount() const { return requestCount_; }
  int nowCount() const { return nowCount_; }
  rt::DisplayObject* pick() const { return nowItem_.get(); }
  const GameSounds& sounds() const { return sounds_; }

 private:
  void endExplain();
  void selectItem(rt::Event& e);
  void clear(rt::Event& e);
  void resetItems(bool wire);

  content::ContentPage& nowThis_;
  GameSounds sounds_;
  int requestCount_ = 0;
  int nowCount_ = 0;
  std::shared_ptr<rt::DisplayObject> nowItem_;
};

}  // namespace lectern::exercises
