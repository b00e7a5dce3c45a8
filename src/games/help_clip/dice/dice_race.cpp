/*
 * Runs a two-pawn dice race whose steps are chained through the last frames of clips. Pressing the
 * die starts the rolling clip, whose last frame calls rollEnd to draw the number, move the pawn
 * and pass the turn. Landing on a rule square plays the sound clip, and its last frame calls jump
 * to carry out a stored jump. The squares in squares_ are the game's state, and placePawn only
 * shows them. setUpControls must run before setUpGame, which returns the pawns to the positions
 * saved there.
 */
#include "games/help_clip/dice/dice_race.h"

#include <cmath>
#include <string>

#include "games/help_clip/help_mc.h"
#include "runtime/core/log.h"
#include "runtime/core/loop.h"
#include "runtime/display/movie_clip.h"

namespace lectern::games {

LECTERN_MODULE_CLASS("game.diceRace", "main", DiceRace);
LECTERN_MODULE_CLASS("game.diceRace", "helpmc", HelpMc);

namespace {

std::string squareName(int square) {
  return "num_mc_" + std::to_string(square);
}

std::string pawnName(int pawn) {
  return "npc_mc_" + std::to_string(pawn);
}

}  // namespace

DiceRace::DiceRace(const rt::ClassArgs& args) : HelpClipGame(args, Form{}) {}

// Gives a square's rule: either the pawn's next roll is void, or it jumps, forward (7 to 9) or
// back (15 to 8). None of the targets is a rule square itself.
std::optional<DiceRace::SquareRule> DiceRace::ruleOf(int square) {
  switch (square) {
    case 3:
      return SquareRule{true, 0};
    case 7:
      return SquareRule{false, 9};
    case 11:
      return SquareRule{false, 14};
    case 15:
      return SquareRule{false, 8};
    case 18:
      return SquareRule{false, 22};
    case 23:
      return SquareRule{false, 16};
    case 29:
      return SquareRule{false, 33};
    case 35:
      return SquareRule{false, 39};
    case 37:
      return SquareRule{false, 39};
    default:
      return std::nullopt;
  }
}

std::shared_ptr<rt::MovieClip> DiceRace::pawnClip(int pawn) const {
  return control(pawnName(pawn));
}

void DiceRace::setUpControls() {
  if (auto c = control("random_click_mc")) {
    c->stop();
    c->setVisible(false);
  }
  if (auto c = control("random_mc")) {
    c->stop();
    c->setVisible(false);
    // Ties the end of the roll to the animation, so the number is drawn only when the rolling clip
    // reaches its last frame.
    c->addFrameScript(
        c->totalFrames(), [this] { rollEnd(); }, this);
  }
  if (auto c = control("random_mc_2")) {
    c->stop();
    c->setHandCursor(true);
  }
  for (int pawn : {1, 2}) {
    if (auto p = pawnClip(pawn)) {
      p->setHandCursor(true);
      // Saved before any move, as the pawns' starting places are known only from where the clips
      // stand.
      home_.at(pawn - 1) = {p->x(), p->y()};
    }
  }
  if (auto c = control("rightsound"))
    c->addFrameScript(
        c->totalFrames(), [this] { jump(); }, this);
}

void DiceRace::setUpGame() {
  if (auto c = control("regame_mc")) c->setVisible(false);
  moveNum_ = 0;
  squares_ = {0, 0};
  for (int pawn : {1, 2}) {
    if (auto p = pawnClip(pawn)) {
      p->setX(home_.at(pawn - 1).x);
      p->setY(home_.at(pawn - 1).y);
    }
  }
}

void DiceRace::onNamedClick(std::string_view name, rt::Event&) {
  if (name == "random_mc_2") roll();
}

void DiceRace::roll() {
  auto face = control("random_mc_2");
  auto rolling = control("random_mc");
  if (!face || !rolling) return;
  // The die face is also the roll button; it stays hidden until rollEnd shows it with the new
  // number.
  face->setVisible(false);
  rolling->setVisible(true);
  rolling->gotoAndPlay(1);
}

void DiceRace::rollEnd() {
  rt::log(std::to_string(mcNum_));
  if (auto c = control("random_mc")) {
    c->stop();
    c->setVisible(false);
  }
  if (auto c = control("dice")) c->gotoAndPlay(2);
  const double r = random_ ? random_() : rt::Loop::current().random();
  // For r from 0 up to but not including 1 this gives 1 to 6: 0.5 becomes 3, then 4.
  const int number = static_cast<int>(std::floor(r * 6)) + 1;
  if (auto c = control("random_mc_2")) {
    c->setVisible(true);
    c->gotoAndStop(number);
  }
  moveNum_ = number;
  const int pawn = mcNum_;
  // A void roll moves nothing, lifts the ban for both pawns and keeps mcNum_, so the same pawn
  // rolls next. A roll that counts passes the turn.
  if (canRun_.at(pawn - 1)) {
    move(pawn, moveNum_);
    moveNum_ = 0;
    mcNum_ = pawn == 1 ? 2 : 1;
  } else {
    moveNum_ = 0;
    canRun_ = {true, true};
  }
}

void DiceRace::move(int pawn, int by) {
  int& at = squares_.at(pawn - 1);
  // No exact roll is needed to finish: a number that would carry the pawn past the last square is
  // cut off there.
  if (at + by < kLastSquare) {
    at += by;
    placePawn(pawn, at);
  } else {
    at = kLastSquare;
    placePawn(pawn, at);
    showWin(pawn);
  }
  applyRule(pawn);
}

void DiceRace::showWin(int pawn) {
  if (auto c = control("regame_mc")) {
    // The box names the winner, the pawn that reached the end first: its frame is that pawn's
    // number (the die stays live, so the other pawn may arrive too).
    if (!c->visible()) c->gotoAndStop(pawn);
    c->setVisible(true);
  }
  // From frame 2, as the other games: frame 1 is where the clip rests by its art, so playing
  // from there would stop it at once on a second win.
  if (auto c = control("you_win")) c->gotoAndPlay(2);
}

void DiceRace::applyRule(int pawn) {
  const std::optional<SquareRule> rule = ruleOf(squares_.at(pawn - 1));
  if (!rule) return;
  if (auto c = control("rightsound")) c->play();
  if (rule->voidsNextRoll) {
    canRun_.at(pawn - 1) = false;
  } else {
    // Only noted here; jump reads both values when the sound clip ends.
    mcName_ = pawnName(pawn);
    mcGoNum_ = rule->jumpTo;
  }
}

void DiceRace::jump() {
  // The sound clip also plays for a square that voids a roll, where there is no jump to carry out
  // and mcName_ may still name an earlier one.
  if (!canRun_[0] || !canRun_[1] || mcName_.empty()) return;
  rt::log(mcName_);
  rt::log(std::to_string(mcGoNum_));
  const int pawn = mcName_ == pawnName(1) ? 1 : 2;
  // The square is updated with the clip, so the next roll counts from the jump's target. applyRule
  // is not called, so jumps do not chain.
  squares_.at(pawn - 1) = mcGoNum_;
  placePawn(pawn, mcGoNum_);
  // A jump onto the last square reaches the end as a roll there does.
  if (mcGoNum_ >= kLastSquare) showWin(pawn);
}

void DiceRace::placePawn(int pawn, int square) {
  auto p = pawnClip(pawn);
  auto s = control(squareName(square));
  if (!p || !s) return;
  // Keeps the pawns apart on a shared square: at x 200 they stand at 195 and 205.
  p->setX(s->x() + (pawn == 1 ? -5 : 5));
  p->setY(s->y());
}

}  // namespace lectern::games
