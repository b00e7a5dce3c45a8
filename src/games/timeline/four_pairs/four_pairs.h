#pragma once
// The four-pairs timeline game (module family "game.fourPairs", document class `GameMain`):
// eight cards `a1` to `a4` and `b1` to `b4`; pressing one card and then the other of its pair
// reveals the pair's picture `q` + key. The end frame follows when the right feedback of the
// fourth pair ends.
#include "games/timeline/timeline_game.h"

namespace lectern::games {

class FourPairs : public TimelineGame {
 public:
  static constexpr int kPairs = 4;

  explicit FourPairs(const rt::ClassArgs& args) : TimelineGame(args, 3) {}

 protected:
  void addEvt() override;
  void removeEvt() override;
  void beforeReplay() override;

 private:
  void itemHandler(rt::Event& e);
  void onRightEnd();
  void onWrongEnd();
};

}  // namespace lectern::games
