#pragma once
// The pick-the-right-picture timeline game (module family "game.pickRight", document class
// `GameMain`): four question frames, each with the pictures `a1` to `a4` (`a1` the right one)
// and the drop target `hitMc`. A right drop plays `rightsound`, whose button `next` leads to
// the next question; after the fourth the end frame follows by itself.
#include "games/timeline/timeline_game.h"

namespace lectern::games {

class PickRight : public TimelineGame {
 public:
  static constexpr int kPictures = 4;
  static constexpr int kEndFrame = 6;

  explicit PickRight(const rt::ClassArgs& args) : TimelineGame(args, kEndFrame) {}

 protected:
  void addEvt() override;
  void removeEvt() override;
  void release() override;

 private:
  void itemHandler(rt::Event& e);
  void onRightEnd();
  void nextGame();
};

}  // namespace lectern::games
