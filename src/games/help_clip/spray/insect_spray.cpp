/*
 * Runs a timed round in which insects appear at numbered spots and a click sprays those under the
 * can. setUpGame clears the spots and arms the start button, whose press starts the one-second
 * timer and ties the can to the pointer. tick and spray then share their state: the spots'
 * children, bugAry_ with the numbers of spots holding unsprayed insects, and the time left, which
 * has no variable of its own but is read from and written to the timer text. Enough hits or no
 * time left lead to endGame, and gameWin_ tells it which.
 */
#include "games/help_clip/spray/insect_spray.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "games/help_clip/help_mc.h"
#include "games/help_clip/spray/insect.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/stage.h"
#include "runtime/display/text_field.h"
#include "runtime/module/library.h"

namespace lectern::games {

LECTERN_MODULE_CLASS("game.insectSpray", "main", InsectSpray);
LECTERN_MODULE_CLASS("game.insectSpray", "helpmc", HelpMc);
LECTERN_MODULE_CLASS("game.insectSpray", "Insect_1", Insect);
LECTERN_MODULE_CLASS("game.insectSpray", "Insect_2", Insect);

namespace {

// The whole number at the start of a text, 0 when there is none.
int wholeNumberOf(const std::string& text) {
  // from_chars does not skip spaces itself and leaves value alone when it fails, so " 28" gives 28
  // and "abc" gives 0.
  int value = 0;
  const char* begin = text.data();
  while (begin != text.data() + text.size() && *begin == ' ') ++begin;
  std::from_chars(begin, text.data() + text.size(), value);
  return value;
}

}  // namespace

InsectSpray::InsectSpray(const rt::ClassArgs& args) : HelpClipGame(args, Form{true, {"help_mc"}}) {}

std::shared_ptr<rt::Container> InsectSpray::spot(int n) const {
  return control<rt::Container>("point_mc_" + std::to_string(n));
}

std::shared_ptr<rt::TextField> InsectSpray::field(std::string_view holder,
                                                  std::string_view name) const {
  auto h = control<rt::Container>(holder);
  if (!h) return nullptr;
  auto f = h->childAs<rt::TextField>(name);
  if (!f) logMissingControl(name);
  return f;
}

std::shared_ptr<rt::DisplayObject> InsectSpray::hitArea() const {
  auto can = control<rt::Container>("Insecticide_mc");
  if (!can) return nullptr;
  auto hit = can->childAs<rt::DisplayObject>("hitmc");
  if (!hit) logMissingControl("hitmc");
  return hit;
}

int InsectSpray::secondsLeft() const {
  auto f = field("time_mc", "timer_txt");
  return f ? wholeNumberOf(f->text()) : 0;
}

void InsectSpray::showSeconds(int seconds) {
  if (auto f = field("time_mc", "timer_txt")) f->setText(std::to_string(seconds));
}

// Gives 1 to n: with n = 10, 0.35 gives floor(3.5) + 1 = 4. The clamp holds a source that returns
// 1.0 to n.
int InsectSpray::draw(int n) {
  const double r = random_ ? random_() : rt::Loop::current().random();
  return std::clamp(static_cast<int>(std::floor(r * n)) + 1, 1, n);
}

void InsectSpray::setUpControls() {
  gameWin_ = false;
  count_ = 0;
  for (const char* name : {"rightsound", "wrongsound"})
    if (auto c = control(name)) c->stop();
  if (auto c = control("show_mc")) c->setVisible(false);
}

void InsectSpray::setUpGame() {
  for (int n = 1; n <= kSpots; ++n) {
    auto s = spot(n);
    // tick adds to empty spots only, so a spot holds at most one insect, as child 0.
    if (s && s->numChildren() > 0) s->removeChildAt(0);
  }
  // count_ is left alone here; onReplay clears it before the help clip runs again.
  bugAry_.clear();
  sixCount_ = 0;
  gameWin_ = false;
  if (auto b = control<rt::DisplayObject>("reGame_btn")) b->setVisible(false);
  if (auto c = control("regame_mc")) c->setVisible(false);
  showSeconds(kGameTime);
  if (auto t = control<rt::Container>("time_mc")) {
    if (auto end = t->childAs<rt::DisplayObject>("end")) end->setVisible(false);
  }
  if (auto b = control<rt::DisplayObject>("startBtn")) {
    b->setVisible(true);
    b->on(rt::Event::kMouseDown, this, &InsectSpray::onStartPress);
  }
}

void InsectSpray::onStartPress() {
  if (auto b = control<rt::DisplayObject>("startBtn")) {
    b->setVisible(false);
    b->off(rt::Event::kMouseDown, this, &InsectSpray::onStartPress);
  }
  condition_ = "play";
  startTimer();
  if (auto can = control<rt::DisplayObject>("Insecticide_mc")) {
    if (rt::Container* holder = can->parent()) {
      const rt::Point at = holder->pointer();
      can->setX(at.x);
      can->setY(at.y);
    }
    can->startDrag(true);
  }
  if (auto hit = hitArea()) hit->setVisible(false);
}

void InsectSpray::startTimer() {
  if (timer_) return;
  timer_ = rt::Loop::current().every(
      1000, [this] { tick(); }, ownerScope().get());
}

void InsectSpray::stopTimer() {
  if (!timer_) return;
  rt::Loop::current().cancel(timer_);
  timer_ = 0;
}

void InsectSpray::tick() {
  showSeconds(std::max(secondsLeft() - 1, 0));
  if (secondsLeft() <= 0) endGame();
  // On every second tick one unsprayed insect leaves, and its spot number goes from bugAry_ with
  // it.
  if (++sixCount_ == 2) {
    sixCount_ = 0;
    if (!bugAry_.empty()) {
      // draw counts from 1 and the array from 0: with three spots listed, a draw of 3 takes index
      // 2.
      const auto at = static_cast<std::size_t>(draw(static_cast<int>(bugAry_.size())) - 1);
      auto s = spot(bugAry_[at]);
      if (s && s->numChildren() > 0) s->removeChildAt(0);
      bugAry_.erase(bugAry_.begin() + static_cast<std::ptrdiff_t>(at));
    }
  }
  for (int i = 0; i < 2; ++i) {
    // Draws 4 to 10 go on, so each of the two tries has about seven chances in ten.
    if (draw(10) <= 3) continue;
    const int n = draw(kSpots);
    auto s = spot(n);
    // An occupied spot uses up the try, with no second pick, so a spot's number is in bugAry_ once
    // at most. A sprayed insect still occupies its spot until its hit animation ends.
    if (!s || s->numChildren() > 0) continue;
    const char* kind = draw(2) == 1 ? "Insect_2" : "Insect_1";
    auto insect = library() ? library()->createClip(kind) : nullptr;
    if (!insect) {
      rt::log(std::string("Error : 元件庫沒有 ") + kind + " 元件,無法黏貼");
      return;
    }
    s->addChild(insect);
    bugAry_.push_back(n);
  }
}

void InsectSpray::onNamedClick(std::string_view, rt::Event&) {
  // Clicks before the start press or after the end do not spray.
  if (condition_ == "play") spray();
}

void InsectSpray::spray() {
  auto hit = hitArea();
  if (!hit) return;
  hit->setVisible(true);
  std::weak_ptr<rt::DisplayObject> shown = hit;
  rt::Loop::current().delay(
      kSprayShowMs,
      [shown] {
        if (auto h = shown.lock()) h->setVisible(false);
      },
      ownerScope().get());
  int hits = 0;
  for (int n = 1; n <= kSpots; ++n) {
    auto s = spot(n);
    if (!s || s->numChildren() == 0 || !s->hitTestObject(*hit)) continue;
    ++hits;
    ++count_;
    if (auto f = field("numMC", "num_txt")) f->setText(std::to_string(count_));
    if (auto insect = std::dynamic_pointer_cast<rt::MovieClip>(s->childAt(0)))
      insect->gotoAndPlay(Insect::kFirstHitFrame);
    // Off the list at once, so tick cannot take the insect away in the middle of its hit
    // animation; the clip removes itself at its last frame.
    std::erase(bugAry_, n);
  }
  if (hits > 0) {
    rt::log(std::to_string(count_));
    if (auto c = control("rightsound")) c->gotoAndPlay(2);
    // One spray can hit several insects and jump past the goal, so the test is not for equality.
    if (count_ >= kHitsToWin) {
      gameWin_ = true;
      endGame();
      stopTimer();
    }
  } else {
    // A miss costs time but does not end the round here; if it brings the clock to 0, the next
    // tick ends it.
    showSeconds(std::max(secondsLeft() - kMissPenalty, 0));
    if (auto c = control("wrongsound")) c->gotoAndPlay(2);
  }
}

void InsectSpray::endGame() {
  condition_ = "stop";
  auto can = control<rt::DisplayObject>("Insecticide_mc");
  if (gameWin_) {
    if (auto c = control("show_mc")) c->setVisible(true);
    if (auto c = control("you_win")) c->gotoAndPlay(2);
    if (can) can->stopDrag();
    if (auto b = control<rt::DisplayObject>("reGame_btn")) b->setVisible(false);
    if (auto c = control("regame_mc")) c->setVisible(true);
  } else {
    if (auto c = control("lose")) c->gotoAndPlay(2);
    if (can) can->stopDrag();
    if (auto b = control<rt::DisplayObject>("reGame_btn")) b->setVisible(true);
    if (auto t = control<rt::Container>("time_mc")) {
      if (auto end = t->childAs<rt::DisplayObject>("end")) end->setVisible(true);
    }
  }
  stopTimer();
}

void InsectSpray::onReplay() {
  count_ = 0;
  if (auto f = field("numMC", "num_txt")) f->setText("0");
  if (auto c = control("show_mc")) c->setVisible(false);
}

void InsectSpray::pauseGame() {
  // The time left stays in the text field, so resumeGame goes on from it; a round not in play gets
  // no timer.
  if (timer_ && condition_ == "play") stopTimer();
}

void InsectSpray::resumeGame() {
  if (!timer_ && condition_ == "play") startTimer();
}

}  // namespace lectern::games
