#pragma once
// The flow that the timeline games share, on the root's own frames: frame 1 is the intro with
// `ani1`; when it ends the root steps to the first game frame, which is wired on arrival (the
// log line "reset"); each game takes the root on as its frames are complete; the end frame plays
// `ani2` from frame 2 and its `next` button replays from frame 1. Focus loss stops the intro or
// end animation, or holds the root on a game frame, and stops all sounds; focus return plays
// the animations on.
#include <memory>
#include <string_view>

#include "runtime/module/module_clip.h"

namespace lectern::rt {
class Event;
class Stage;
}  // namespace lectern::rt

namespace lectern::games {

class TimelineGame : public rt::ModuleClip {
 public:
  TimelineGame(const rt::ClassArgs& args, int endFrame);
  ~TimelineGame() override;

  int endFrame() const { return endFrame_; }
  int matches() const { return count_; }
  int nowStage() const { return nowStage_; }
  rt::DisplayObject* nowItem() const { return nowItem_.lock().get(); }

 protected:
  // Wires the items of the game frame just entered (after "reset", the stop and the count).
  virtual void addEvt() {}
  virtual void removeEvt() {}
  // The game's first step of a replay.
  virtual void beforeReplay() {}
  virtual void pauseGame() {}
  virtual void resumeGame() {}
  // At every start, after `ani1` is played.
  virtual void startGame() {}
  // When the root leaves the stage, after the shared clean-up.
  virtual void cleanUpGame() {}
  std::shared_ptr<rt::Stage> startStage() const;

  std::shared_ptr<rt::MovieClip> clip(std::string_view name) const;
  // Plays a feedback clip from its frame 2.
  void playFeedback(std::string_view name);
  // Starts the drag of an item, keeping its home and the grab point. The release that ends it
  // is heard on the whole stage, so that one over the page around the game (its navigation
  // buttons lie above it) ends the drag too; it runs `release`.
  void grab(rt::DisplayObject& item);
  // Ends the drag and sends the item home.
  void putBack(rt::DisplayObject& item);
  // The release of the item being dragged.
  virtual void release() {}

  int count_ = 0;
  int nowStage_ = 1;
  std::weak_ptr<rt::DisplayObject> nowItem_;
  double orix_ = 0, oriy_ = 0;

 private:
  void onAdded();
  void init();
  void aniEnd();
  void onGameStart();
  void onGameEnd();
  void setBtn();
  void again();
  void removeSwf();
  void handleDeactivate();
  void handleActivate();
  void onStageRelease();
  void stopHearingRelease();

  int endFrame_;
  std::weak_ptr<rt::DisplayObject> stage_;
};

}  // namespace lectern::games
