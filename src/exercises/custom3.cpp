/*
 * Runs a matching game of three numbered pieces and three numbered targets, with an answer button.
 * A press notes the piece's place and starts the drag; the release judges the piece and sends it
 * home. The frame of each target (1 open, 2 done) is the only record of progress, and onAnswerDown
 * reads it to choose between showing the answer and starting over.
 */
#include "exercises/custom3.h"

#include <string>

#include "content/content_page.h"
#include "content/controller_registry.h"
#include "drawing/hit_test2.h"
#include "exercises/exercise_kit.h"
#include "runtime/display/event.h"
#include "runtime/display/movie_clip.h"

namespace lectern::exercises {

LECTERN_ACTIVITY_CONTROLLER("Custom3", Custom3);

using rt::Event;

void Custom3::init() {
  for (int n = 3; n >= 1; --n) {
    const std::string number = std::to_string(n);
    pieces_[n - 1] = nowThis_.childByName("move" + number);
    targets_[n - 1] = nowThis_.childAs<rt::MovieClip>("hit" + number);
    if (auto& piece = pieces_[n - 1]) {
      piece->on(Event::kMouseDown, this, &Custom3::onPieceDown);
      makePressable(*piece);
    }
    if (auto& target = targets_[n - 1]) {
      target->gotoAndStop(1);
      letPressesThrough(*target);
    }
  }
  answer_ = nowThis_.childAs<rt::MovieClip>("btn_ans");
  if (answer_) {
    answer_->on(Event::kMouseDown, this, &Custom3::onAnswerDown);
    makePressable(*answer_);
  }
}

void Custom3::onPieceDown(Event& e) {
  rt::DisplayObject* piece = e.currentTarget();
  if (!piece) return;
  home_ = {piece->x(), piece->y()};
  raiseToTop(nowThis_, *piece);
  // Hooked anew for each press and unhooked first in onPieceUp, so one drag gets one verdict.
  piece->on(Event::kMouseUp, this, &Custom3::onPieceUp);
  piece->startDrag(true);
}

void Custom3::onPieceUp(Event& e) {
  rt::DisplayObject* piece = e.currentTarget();
  if (!piece) return;
  piece->off(Event::kMouseUp, this, &Custom3::onPieceUp);
  // Judging comes before the move home, because the hit test needs the piece where it was dropped.
  judge(*piece);
  piece->stopDrag();
  piece->setPosition(home_.x, home_.y);
}

void Custom3::judge(rt::DisplayObject& piece) {
  const std::string number = numberAfter(piece.name(), "move");
  // Targets are tried from 1 up. A piece touching both hit2 and hit3 is judged by hit2 alone:
  // move2 is right there, move3 is wrong.
  for (int n = 1; n <= 3; ++n) {
    const auto& target = targets_[n - 1];
    if (!target || !drawing::HitTest2::complexHitTestObject(piece, *target)) continue;
    if (number == std::to_string(n)) {
      target->gotoAndStop(2);
      piece.setVisible(false);
      playLibrarySound(nowThis_, "sound_ans", MissingLine::Attach);
    } else {
      playLibrarySound(nowThis_, "sound_wrong", MissingLine::Attach);
    }
    return;  // the first target met decides
  }
}

void Custom3::onAnswerDown(Event&) {
  playLibrarySound(nowThis_, "sound_ans", MissingLine::Attach);
  // The flag flips first, then a full board forces it to false: with all three targets on frame 2
  // the press resets the page, whatever the flag was. A missing target counts as not placed.
  bol_ = !bol_;
  bool allPlaced = true;
  for (const auto& target : targets_)
    if (!target || target->currentFrame() != 2) allPlaced = false;
  if (allPlaced) bol_ = false;
  showAnswer(bol_);
}

void Custom3::showAnswer(bool shown) {
  if (answer_) answer_->gotoAndStop(shown ? 2 : 1);
  for (const auto& piece : pieces_)
    if (piece) piece->setVisible(!shown);
  for (const auto& target : targets_)
    if (target) target->gotoAndStop(shown ? 2 : 1);
}

void Custom3::stopMusic() {
  stopAllSounds();
}

void Custom3::exit() {
  for (const auto& piece : pieces_) {
    if (!piece) continue;
    piece->off(Event::kMouseDown, this, &Custom3::onPieceDown);
    // The page may close in mid-drag, so the release handler and the drag itself are dropped too.
    piece->off(Event::kMouseUp, this, &Custom3::onPieceUp);
    piece->stopDrag();
  }
}

}  // namespace lectern::exercises
