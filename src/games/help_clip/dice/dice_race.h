#pragma once
// The dice board race (module family "game.diceRace", document class `main`): two pawns take turns
// at one die over 39 squares; some squares jump the pawn on or back, square 3 voids its next
// roll, and the first pawn to reach square 39 wins. No music.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "games/help_clip/help_clip_game.h"
#include "runtime/display/geometry.h"

namespace lectern::games {

class DiceRace : public HelpClipGame {
 public:
  static constexpr int kLastSquare = 39;

  explicit DiceRace(const rt::ClassArgs& args);

  // What a landing square does: void the pawn's next roll, or jump to a square (none: no rule).
  struct SquareRule {
    bool voidsNextRoll = false;
    int jumpTo = 0;
  };
  static std::optional<SquareRule> ruleOf(int square);

  // Game state, by pawn 1 or 2.
  int square(int pawn) const { return squares_.at(pawn - 1); }
  bool canRun(int pawn) const { return canRun_.at(pawn - 1); }
  int turn() const { return mcNum_; }
  int rolled() const { return moveNum_; }
  const std::string& pendingPawn() const { return mcName_; }
  int pendingSquare() const { return mcGoNum_; }

  // The source of rolls, a uniform number in [0, 1) (the loop's by default).
  void useRandom(std::function<double()> random) { random_ = std::move(random); }

 protected:
  void setUpControls() override;
  void setUpGame() override;
  void onNamedClick(std::string_view name, rt::Event& e) override;

 private:
  void roll();
  void rollEnd();
  void move(int pawn, int by);
  void applyRule(int pawn);
  void jump();
  void showWin(int pawn);
  void placePawn(int pawn, int square);
  std::shared_ptr<rt::MovieClip> pawnClip(int pawn) const;

  std::array<int, 2> squares_{0, 0};
  std::array<bool, 2> canRun_{true, true};
  int mcNum_ = 1;
  int moveNum_ = 0;
  std::string mcName_;
  int mcGoNum_ = 0;
  std::array<rt::Point, 2> home_{};
  std::function<double()> random_;
};

}  // namespace lectern::games
