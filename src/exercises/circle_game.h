#pragma once
// CircleGame (activity kind "CircleGame"): once the explanation `sound_explain` has played to its
// end, taps on the right places "rightAns" + k show their circle marks "ans" + k with
// `sound_right` (the last one also plays `sound_end`), taps on the wrong area `wrongAns` play
// `sound_wrong`; `btn_ans` shows or hides every mark, `clearBtn` hides them. On the pause list.
#include <memory>

#include "content/activity_controller.h"
#include "exercises/game_sounds.h"

namespace lectern::rt {
class Event;
class MovieClip;
}  // namespace lectern::rt

namespace lectern::exercises {

class CircleGame : public content::ActivityController,
                   public content::Exits,
                   public content::PausesMusic {
 public:
  explicit CircleGame(content::ContentPage& page) : nowThis_(page), sounds_(page) {}

  void init();
  void exit() override;
  void stopMusic() override { sounds_.pause(); }
  void continueMusic() override { sounds_.resume(); }

  int requestCount() const { return requestCount_; }
  int nowCount() const { return nowCount_; }
  const GameSounds& sounds() const { return sounds_; }

 private:
  void endExplain();
  void right(rt::Event& e);
  void wrong(rt::Event& e);
  void showAns(rt::Event& e);
  void clear(rt::Event& e);
  void showMarks(bool shown);

  content::ContentPage& nowThis_;
  GameSounds sounds_;
  int requestCount_ = 0;
  int nowCount_ = 0;
  std::shared_ptr<rt::MovieClip> ansBtn_;
};

}  // namespace lectern::exercises
