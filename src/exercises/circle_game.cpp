/*
 * Runs a find-the-places exercise in two phases: init hides the marks and starts the explanation,
 * whose end callback, endExplain, attaches the press handlers and counts the right places. Each
 * right place is tied to its mark by the number in their names. A mark's visibility records what
 * has been found and nowCount_ is the running total, so showAns and clear reset the count whenever
 * they change the marks.
 */
#include "exercises/circle_game.h"

#include "content/content_page.h"
#include "content/controller_registry.h"
#include "exercises/exercise_kit.h"
#include "runtime/display/event.h"
#include "runtime/display/movie_clip.h"

namespace lectern::exercises {

LECTERN_ACTIVITY_CONTROLLER("CircleGame", CircleGame);

using rt::Event;

void CircleGame::init() {
  sounds_.startExplain([this] { endExplain(); });
  for (const auto& mark : scanClips(nowThis_, "ans")) {
    mark->setVisible(false);
    letPressesThrough(*mark);
  }
}

void CircleGame::endExplain() {
  for (const auto& clip : scanClips(nowThis_, "wrongAns")) {
    // The scan goes by prefix, so a clip such as wrongAns2 turns up too; only the exact name gets
    // a handler.
    if (clip->name() != "wrongAns") continue;
    makePressable(*clip);
    clip->on(Event::kMouseDown, this, &CircleGame::wrong);
  }
  for (const auto& clip : scanClips(nowThis_, "rightAns")) {
    makePressable(*clip);
    clip->on(Event::kMouseDown, this, &CircleGame::right);
    ++requestCount_;
  }
  if (auto clearBtn = nowThis_.childByName("clearBtn"))
    clearBtn->on(Event::kMouseDown, this, &CircleGame::clear);
  ansBtn_ = nowThis_.childAs<rt::MovieClip>("btn_ans");
  if (ansBtn_) {
    ansBtn_->on(Event::kMouseDown, this, &CircleGame::showAns);
    ansBtn_->setHandCursor(true);
  }
}

void CircleGame::right(Event& e) {
  rt::DisplayObject* place = e.currentTarget();
  if (!place) return;
  // A right place without its mark shows nothing and counts nothing.
  auto mark = nowThis_.childByName("ans" + numberAfter(place->name(), "rightAns"));
  // For rightAns2 the mark is ans2. A mark already visible was counted before, or shown by
  // showAns, so the press changes nothing.
  if (!mark || mark->visible()) return;
  ++nowCount_;
  mark->setVisible(true);
  sounds_.playFeedback("sound_right");
  if (nowCount_ == requestCount_) sounds_.playEnd();
}

void CircleGame::wrong(Event&) {
  sounds_.playFeedback("sound_wrong");
}

void CircleGame::showMarks(bool shown) {
  for (const auto& mark : scanClips(nowThis_, "ans")) mark->setVisible(shown);
}

void CircleGame::showAns(Event&) {
  sounds_.playFeedback("sound_right");
  if (!ansBtn_) return;
  // Frame 2 of the button means the marks are shown, so this press hides them.
  if (ansBtn_->currentFrame() == 2) {
    showMarks(false);
    ansBtn_->gotoAndStop(1);
    nowCount_ = 0;
  } else {
    ansBtn_->gotoAndStop(2);
    nowCount_ = 0;
    showMarks(true);
  }
}

void CircleGame::clear(Event&) {
  showMarks(false);
  nowCount_ = 0;
}

void CircleGame::exit() {
  for (const auto& clip : scanClips(nowThis_, "rightAns"))
    clip->off(Event::kMouseDown, this, &CircleGame::right);
  for (const auto& clip : scanClips(nowThis_, "wrongAns"))
    clip->off(Event::kMouseDown, this, &CircleGame::wrong);
  if (auto clearBtn = nowThis_.childByName("clearBtn"))
    clearBtn->off(Event::kMouseDown, this, &CircleGame::clear);
  // ansBtn_ stays null until endExplain has run, so an exit during the explanation skips it.
  if (ansBtn_) ansBtn_->off(Event::kMouseDown, this, &CircleGame::showAns);
  sounds_.stop();
}

}  // namespace lectern::exercises
