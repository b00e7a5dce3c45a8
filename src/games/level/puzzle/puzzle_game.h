#pragma once
// The twelve-piece puzzle level game (module family "game.puzzle", document class
// `GameMain`): at each of four levels the twelve pieces in `mc_item` + level show shuffled
// fragments, and each is dragged into the hold `mc_hold1` to `mc_hold12` whose number is the
// fragment it shows. A level is complete when the right feedback after its twelfth piece ends.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "games/level/level_game.h"
#include "runtime/display/geometry.h"

namespace lectern::games {

class PuzzleGame : public LevelGame {
 public:
  static constexpr int kLevels = 4;
  static constexpr int kHolds = 12;

  explicit PuzzleGame(const rt::ClassArgs& args);

  // Every number from a to b once, shuffled with `random` (uniform in [0, 1)).
  static std::vector<int> randNum(int a, int b, const std::function<double()>& random);

  struct Piece {
    std::shared_ptr<rt::MovieClip> clip;
    rt::Point home;
  };
  const std::vector<Piece>& pieces(int level) const { return mcDrags_.at(level - 1); }
  rt::DisplayObject* dragged() const { return currDrag_.lock().get(); }

  // The source of random numbers in [0, 1) (the loop's by default).
  void useRandom(std::function<double()> random) { random_ = std::move(random); }

 protected:
  void init() override;
  void clear() override;
  void setUpGame() override;
  void resetGame() override;
  void setUpLevel() override;
  void rightEnded() override;
  void wrongEnded() override;

 private:
  void addDragEvt(rt::MovieClip& piece);
  void removeDragEvt(rt::MovieClip& piece);
  void onDragMouseDown(rt::Event& e);
  void onDragMouseUp();
  void dragBack(rt::DisplayObject& piece);
  void checkAllRight();
  void onStageMouseLeave();
  const Piece* pieceOf(const rt::DisplayObject* clip) const;
  double random();

  std::vector<std::shared_ptr<rt::MovieClip>> mcHolds_;
  std::array<std::vector<Piece>, kLevels> mcDrags_;
  std::weak_ptr<rt::DisplayObject> currDrag_;
  std::function<double()> random_;
};

}  // namespace lectern::games
