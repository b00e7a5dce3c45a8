#pragma once
// The spot-the-difference level game (`GameMain` of the families "game.spotDiff", on the base,
// and "game.spotDiffAlone", the build standing alone): four levels of picture pairs `t` + level
// + `_1` / `_2`, each with five differences under the click zones `mc_click1` to `mc_click5`
// and a miss area `mc_click6`. A find is marked in both pictures and counted by `mc_life1` to
// `mc_life5`; the level is complete when the right feedback after the fifth find ends. Each
// level has a hint clip `mc_help` + level opened by its `btn_open`.
#include <array>
#include <memory>

#include "games/level/level_game.h"

namespace lectern::games {

class SpotDifference : public LevelGame {
 public:
  static constexpr int kLevels = 4;
  static constexpr int kDifferences = 5;
  static constexpr int kMissZone = 6;

  SpotDifference(const rt::ClassArgs& args, bool standsAlone);

  // The pair of the current level, first picture first.
  const std::array<std::shared_ptr<rt::Container>, 2>& currItems() const { return currItems_; }
  // The differences found in the current pair.
  int found() const;

 protected:
  void setUpGame() override;
  void resetGame() override;
  void setUpLevel() override;
  void rightEnded() override;
  void wrongEnded() override;

 private:
  void onHelpClick(rt::Event& e);
  void onItemClick(rt::Event& e);
  void playAnswer(rt::Container& picture, int k);
  void showLives(int found);
  std::shared_ptr<rt::Container> picture(int level, int side) const;

  bool standsAlone_;
  std::array<std::shared_ptr<rt::Container>, 2> currItems_;
};

class SpotDifferenceOnBase : public SpotDifference {
 public:
  explicit SpotDifferenceOnBase(const rt::ClassArgs& args) : SpotDifference(args, false) {}
};

class SpotDifferenceAlone : public SpotDifference {
 public:
  explicit SpotDifferenceAlone(const rt::ClassArgs& args) : SpotDifference(args, true) {}
};

}  // namespace lectern::games
