/*
 * Runs a timed round in which obstacles come at a runner who follows the pointer between lanes.
 * The first help clip's end leads to setUpGame, which calls for the second; that one's end starts
 * the round in onRunStart. tick counts down each second and may send an obstacle, whose tween
 * tests for collisions as it moves and ends in arrive. When time is up, finish sends a last clip,
 * which arrive tells by its name and answers by ending the game. condition_ decides whether the
 * pointer moves the runner and whether the timer may resume.
 */
#include "games/help_clip/lane_runner/lane_runner.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "games/help_clip/help_mc.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/movie_clip.h"
#include "runtime/module/library.h"

namespace lectern::games {

LECTERN_MODULE_CLASS("game.laneRunner", "main", LaneRunner);
LECTERN_MODULE_CLASS("game.laneRunner", "helpmc", HelpMc);
LECTERN_MODULE_CLASS("game.laneRunner", "helpmc2", HelpMc2);

using rt::Event;

LaneRunner::LaneRunner(const rt::ClassArgs& args)
    : HelpClipGame(args, Form{true, {"help_mc", "help_mc2"}}) {}

double LaneRunner::random() {
  return random_ ? random_() : rt::Loop::current().random();
}

// Gives a whole number from 1 to n: with n = 3, 0.5 gives floor(1.5) + 1 = 2. The clamp keeps a
// source that returns exactly 1.0 from giving 4.
int LaneRunner::draw(int n) {
  return std::clamp(static_cast<int>(std::floor(random() * n)) + 1, 1, n);
}

void LaneRunner::setUpControls() {
  if (auto boy = control("gameboy")) boy->gotoAndStop(1);
  // Each lane spot takes the mouse as a whole, so onPointerOver finds the spot's own name on the
  // target.
  for (int lane = 1; lane <= 3; ++lane)
    if (auto spot = control("gameboypoint" + std::to_string(lane))) spot->setMouseChildren(false);
  on(kHelpMcOver2, this, &LaneRunner::onRunStart);
  on(Event::kMouseOver, this, &LaneRunner::onPointerOver);
}

void LaneRunner::setUpGame() {
  if (auto c = control("regame_mc")) c->setVisible(false);
  dispatchEvent(kHelpMcRun2);
}

void LaneRunner::onRunStart() {
  condition_ = "play";
  if (auto c = control("regame_mc")) c->setVisible(false);
  timenum_ = kGameTime;
  startTimer();
  if (auto boy = control("gameboy")) {
    boy->gotoAndPlay(kRunFrame);
    if (auto lane = control("gameboypoint3")) boy->setX(lane->x());
  }
  if (auto bg = control<rt::Container>("mc_bg")) {
    // The track is a child of mc_bg and not of the root, which control() searches, so its absence
    // is logged by hand.
    if (auto track = bg->childAs<rt::MovieClip>("mc_paodao"))
      track->gotoAndStop(2);
    else
      logMissingControl("mc_paodao");
  }
}

void LaneRunner::onPointerOver(Event& e) {
  rt::DisplayObject* over = e.target();
  if (!over || over->name().find("gameboypoint") == std::string::npos) return;
  if (condition_ != "play") return;
  if (auto boy = control("gameboy")) boy->setX(over->x());
}

void LaneRunner::startTimer() {
  if (timer_) return;
  timer_ = rt::Loop::current().every(
      1000, [this] { tick(); }, ownerScope().get());
}

void LaneRunner::stopTimer() {
  if (!timer_) return;
  rt::Loop::current().cancel(timer_);
  timer_ = 0;
}

// Counting from 30, ticks 1 to 29 may send an obstacle, and tick 30 reaches 0 and finishes.
void LaneRunner::tick() {
  --timenum_;
  if (timenum_ <= 0) {
    finish();
    return;
  }
  // True for 7 to 10, about four ticks in ten with uniform numbers.
  if (draw(10) > 6) {
    makeObstacle(2);
    // The delayed call holds a bare this, so it checks the life token before touching the game.
    std::weak_ptr<const void> alive = lifeToken();
    rt::Loop::current().delay(
        kSecondChanceMs,
        [this, alive] {
          if (!alive.expired()) secondChance();
        },
        ownerScope().get());
  }
}

void LaneRunner::secondChance() {
  // About one chance in five; this obstacle takes 6 seconds to the first one's 2, so it comes on
  // more slowly.
  if (random() > 0.8) makeObstacle(6);
}

void LaneRunner::makeObstacle(double seconds) {
  const int lane = draw(3);
  const bool plain = random() < 0.5;
  const char* symbol = plain ? "hitmc_2" : "hitmc_1";
  auto obstacle = library() ? library()->createClip(symbol) : nullptr;
  if (!obstacle) {
    rt::log(std::string("Error : 元件庫沒有 ") + symbol + " 元件,無法黏貼");
    return;
  }
  if (!plain) obstacle->gotoAndStop(lane);
  auto all = control<rt::Container>("hitmcAll");
  auto from = control("pointmc0");
  auto to = control("pointmc" + std::to_string(lane));
  if (!all || !from || !to) return;
  all->addChild(obstacle);
  obstacle->setX(from->x());
  obstacle->setY(from->y());
  obstacle->setScaleX(0.1);
  obstacle->setScaleY(0.1);
  std::weak_ptr<const void> alive = lifeToken();
  std::weak_ptr<rt::DisplayObject> moving = obstacle;
  obstacleTween_ = PropertyTween::start(
      obstacle, seconds, {to->x(), to->y(), 1.0, 1.0},
      [this, alive] {
        if (!alive.expired()) testCollisions();
      },
      [this, alive, moving] {
        if (!alive.expired()) arrive(moving.lock());
      });
}

void LaneRunner::testCollisions() {
  auto all = control<rt::Container>("hitmcAll");
  auto boy = control("gameboy");
  if (!all || !boy) return;
  auto hitArea = boy->childAs<rt::DisplayObject>("boyhitmc");
  if (!hitArea) {
    logMissingControl("boyhitmc");
    return;
  }
  for (int i = 0; i < all->numChildren(); ++i) {
    auto child = all->childAt(i);
    // From frame 19 on the runner is already stumbling, so the tween's repeated tests do not
    // restart the stumble.
    if (child && child->hitTestObject(*hitArea) && boy->currentFrame() < kFirstStumbleFrame)
      boy->gotoAndPlay(kFirstStumbleFrame);
  }
}

void LaneRunner::arrive(const std::shared_ptr<rt::DisplayObject>& clip) {
  if (!clip) return;
  const bool finishClip = clip->name() == kFinishName;
  if (rt::Container* holder = clip->parent()) holder->removeChild(clip);
  obstacleTween_.reset();
  if (finishClip) {
    overgamemc_.reset();
    endGame();
  }
}

void LaneRunner::finish() {
  condition_ = "stop";
  // A finish clip is still on its way, so no second one is made; arrive clears the pointer for the
  // next round.
  if (!overgamemc_.expired()) return;
  stopTimer();
  auto clip = library() ? library()->createClip("overgamemc") : nullptr;
  if (!clip) {
    rt::log("Error : 元件庫沒有 overgamemc 元件,無法黏貼");
    return;
  }
  auto all = control<rt::Container>("hitmcAll");
  if (!all) return;
  all->addChild(clip);
  clip->setName(kFinishName);
  clip->setScaleX(0.05);
  clip->setScaleY(0.05);
  clip->setX(381);
  clip->setY(187);
  overgamemc_ = clip;
  std::weak_ptr<const void> alive = lifeToken();
  std::weak_ptr<rt::DisplayObject> growing = clip;
  finishTween_ =
      PropertyTween::start(clip, 3, {390.0, 243.0, 1.8, 1.8}, nullptr, [this, alive, growing] {
        if (!alive.expired()) arrive(growing.lock());
      });
}

void LaneRunner::endGame() {
  if (auto c = control("regame_mc")) c->setVisible(true);
  if (auto c = control("you_win")) c->gotoAndPlay(2);
}

// Stopping the timer leaves timenum_ as it is, so the round goes on from the same count. After
// finish, condition_ is "stop", so the timer stays off and just the tweens pause and resume.
void LaneRunner::pauseGame() {
  if (timer_ && condition_ == "play") stopTimer();
  if (obstacleTween_) obstacleTween_->pause();
  if (finishTween_) finishTween_->pause();
}

void LaneRunner::resumeGame() {
  if (!timer_ && condition_ == "play") startTimer();
  if (obstacleTween_) obstacleTween_->resume();
  if (finishTween_) finishTween_->resume();
}

void LaneRunner::cleanUp() {
  removeOwnListeners();
  bgMusic().forgetCompletion();
  removeHelpOverListener();
  off(kHelpMcOver2, this, &LaneRunner::onRunStart);
  stopTimer();
  removeFocusListeners();
}

}  // namespace lectern::games
