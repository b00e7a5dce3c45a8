#pragma once
// The right-and-wrong stamps level game (`GameMain` of the families "game.stamps", two levels,
// and "game.stampsOne", one level): the player drags the right or the wrong stamp onto each of
// the items `mc_item1` to `mc_item4`; a drop is accepted only when the answer table names that
// stamp for the item. All four stamped correctly complete the level.
#include <array>
#include <memory>
#include <optional>

#include "games/level/level_game.h"

namespace lectern::games {

class StampGame : public LevelGame {
 public:
  static constexpr int kItems = 4;
  static constexpr int kRightFrame = 2;
  static constexpr int kWrongFrame = 3;
  // The frame each item must show, by level and item.
  static constexpr std::array<std::array<int, kItems>, 2> kResult{{{3, 2, 3, 3}, {3, 3, 3, 2}}};

  struct Config {
    int maxLevel;
    bool hasBackground;  // `mc_bg` follows the level
    bool logsMouseLeave;
  };
  StampGame(const rt::ClassArgs& args, Config config);

  const std::shared_ptr<rt::MovieClip>& rightStamp() const { return currDragRight_; }
  const std::shared_ptr<rt::MovieClip>& wrongStamp() const { return currDragWrong_; }
  rt::DisplayObject* dragged() const { return currDrag_.lock().get(); }

 protected:
  void init() override;
  void clear() override;
  void resetGame() override;
  void setUpLevel() override;
  void wrongEnded() override;

 private:
  void clearItems();
  void createDrag();
  void addDragEvt(const std::shared_ptr<rt::MovieClip>& stamp);
  void onDragMouseDown(rt::Event& e);
  void onDragMouseUp();
  void dragBack(rt::DisplayObject& stamp);
  void checkAllRight();
  void onStageMouseLeave();
  std::shared_ptr<rt::MovieClip> item(int n) const;

  Config config_;
  std::shared_ptr<rt::MovieClip> currDragRight_, currDragWrong_;
  std::weak_ptr<rt::DisplayObject> currDrag_;
};

class TwoLevelStamps : public StampGame {
 public:
  explicit TwoLevelStamps(const rt::ClassArgs& args) : StampGame(args, {2, true, false}) {}
};

class OneLevelStamps : public StampGame {
 public:
  explicit OneLevelStamps(const rt::ClassArgs& args) : StampGame(args, {1, false, true}) {}
};

}  // namespace lectern::games
