#pragma once
// The frame flow that the level games share, on MainBase: the title (frame 1, `btn_play`, an
// optional title animation `mc_ani0`), the opening animation (frame 2, `mc_ani1`), then the
// game frame (frame 4) where each level opens with its ready clip `mc_ready` + level, and after
// the last level the win clip `mc_win`, whose `checkBtn` replays from level 1. Clips made from
// the library stand at the middle of the 720 × 576 stage, above everything there.
//
// A game gives its settings in the Form and adds its own steps through the hooks.
#include <memory>
#include <string>
#include <vector>

#include "games/level/main_base.h"
#include "games/level/mc.h"

namespace lectern::rt {
class Event;
}

namespace lectern::games {

class LevelGame : public MainBase {
 public:
  static constexpr double kWidth = 720, kHeight = 576;

  enum class QuestionSound { None, Registered, NotRegistered };
  struct Form {
    int maxLevel = 1;
    bool maskDuringReady = false;
    bool hideMaskAtReadyEnd = false;
    QuestionSound questionSound = QuestionSound::None;
    std::string replayLogLine;  // "" writes none
    bool standsAlone = false;   // see MainBase
  };
  LevelGame(const rt::ClassArgs& args, Form form);
  ~LevelGame() override;

  int level() const { return level_; }
  int maxLevel() const { return form_.maxLevel; }
  const std::shared_ptr<rt::DisplayObject>& mask() const { return mcMask_; }
  bool started() const { return gameStarted_; }

 protected:
  void init() override;

  // --- The game's steps ---
  // Before the shared steps of the game start.
  virtual void setUpGame() {}
  // After `level` is back to 1.
  virtual void resetGame() {}
  // At the beginning of each level, before its ready clip.
  virtual void setUpLevel() {}
  // When the ready clip has ended (after the question sound).
  virtual void playLevel() {}

  virtual void rightEnded() {}
  virtual void wrongEnded() {}

  // --- Shared steps the games call ---
  void doRight();
  // Shows and plays a feedback clip from frame 1.
  void showRight();
  void showWrong();
  // A new instance of a library clip at the middle of the stage (null, logged, when missing).
  std::shared_ptr<rt::MovieClip> createLibraryClip(const std::string& name);
  // Adds on top of the root.
  void addOnTop(const std::shared_ptr<rt::DisplayObject>& object);
  // A watcher kept for the module's life.
  Mc& watch(const std::shared_ptr<rt::MovieClip>& clip, int loop, Mc::Callback callback);
  void setMaskShown(bool shown);

 private:
  void onBtnPlayClick();
  void onMcAni1EnterFrame();
  void startGame();
  void reset();
  void readyNext();
  void onPlayGame();
  void on_mc_rightEnd();
  void on_mc_wrongEnd();
  void gameWin();
  void onRePlayClick();

  Form form_;
  int level_ = 1;
  bool gameStarted_ = false;
  std::shared_ptr<rt::DisplayObject> mcMask_;
  Mc* mcAni0_ = nullptr;
  Mc* winMc_ = nullptr;
  std::vector<std::unique_ptr<Mc>> watchers_;
};

}  // namespace lectern::games
