#pragma once
// The match-five timeline game (module family "game.matchFive", document class `GameMain`):
// on its one game frame the items `a1` to `a5` are dragged onto their targets `b1` to `b5`; the
// fifth match goes straight to the end frame.
#include "games/timeline/timeline_game.h"

namespace lectern::games {

class MatchFive : public TimelineGame {
 public:
  static constexpr int kItems = 5;
  static constexpr int kHeldFrame = 2;
  static constexpr int kMatchedFrame = 3;

  explicit MatchFive(const rt::ClassArgs& args) : TimelineGame(args, 3) {}

 protected:
  void addEvt() override;
  void removeEvt() override;
  void release() override;

 private:
  void itemHandler(rt::Event& e);
  void detach(rt::DisplayObject& item);
};

}  // namespace lectern::games
