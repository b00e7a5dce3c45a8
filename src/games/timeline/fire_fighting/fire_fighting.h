#pragma once
// The two-stage fire-fighting timeline game (module family "game.fireFighting", document class
// `GameMain`): in stage 1 the right item `a1` is dragged onto `hitMc` and plays its own
// animation; in stage 2 each press on one of the fires `fire1` to `fire6` sends the water, and
// when its pour ends the fire goes out. The sixth fire out clears the smoke and ends the game.
// The music clip `bgm` plays from its frame 2 at every start and pauses with the focus.
#include <memory>

#include "games/timeline/timeline_game.h"

namespace lectern::games {

class FireFighting : public TimelineGame {
 public:
  static constexpr int kItems = 3;
  static constexpr int kFires = 6;
  static constexpr int kStageOneFrame = 2;
  static constexpr int kStageTwoFrame = 3;

  explicit FireFighting(const rt::ClassArgs& args) : TimelineGame(args, 4) {}

  rt::DisplayObject* fireItem() const { return fireItem_.lock().get(); }

 protected:
  void startGame() override;
  void addEvt() override;
  void removeEvt() override;
  void release() override;
  void beforeReplay() override;
  void pauseGame() override;
  void resumeGame() override;
  void cleanUpGame() override;

 private:
  void itemHandler(rt::Event& e);
  void itemHandler3(rt::Event& e);
  void onRightEnd();
  void movEnd();
  void waterMov();
  std::shared_ptr<rt::MovieClip> mov() const;

  std::weak_ptr<rt::DisplayObject> fireItem_;
};

}  // namespace lectern::games
