/*
 * Plays two stages on frames 2 and 3 of the base's timeline, with `addEvt` choosing the listeners
 * by the current frame. In stage 1 a correct drop starts a chain: `rightsound` ends in
 * `onRightEnd`, the animation of `a1` ends in `movEnd`, and that moves on to frame 3. In stage 2 a
 * press starts the water and `waterMov` watches each frame for the end of the pour. `nowStage_`
 * tells the shared `rightsound` script which stage it ended in.
 */
#include "games/timeline/fire_fighting/fire_fighting.h"

#include <string>

#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/stage.h"
#include "runtime/media/sound_system.h"

namespace lectern::games {

LECTERN_MODULE_CLASS("game.fireFighting", "GameMain", FireFighting);

using rt::Event;

void FireFighting::startGame() {
  if (auto bgm = clip("bgm")) bgm->gotoAndPlay(2);
}

void FireFighting::addEvt() {
  if (auto right = clip("rightsound"))
    right->addFrameScript(
        right->totalFrames(), [this] { onRightEnd(); }, this);
  if (currentFrame() == kStageOneFrame) {
    for (int k = kItems; k >= 1; --k) {
      auto item = clip("a" + std::to_string(k));
      if (!item) continue;
      item->stop();
      item->on(Event::kMouseDown, this, &FireFighting::itemHandler);
    }
  } else if (currentFrame() == kStageTwoFrame) {
    for (int k = 1; k <= kFires; ++k)
      if (auto fire = clip("fire" + std::to_string(k))) fire->setHandCursor(true);
    if (auto fire3 = clip("fire3")) {
      // The arrow lies inside `fire3`. If it took the press, its own name would be the target's
      // and would fail the "fire" test in `itemHandler3`.
      if (auto arrow = fire3->childAs<rt::DisplayObject>("arrow")) arrow->setMouseEnabled(false);
    }
    if (auto s = startStage()) s->on(Event::kMouseDown, this, &FireFighting::itemHandler3);
  }
}

void FireFighting::removeEvt() {
  for (int k = 1; k <= kItems; ++k) {
    if (auto item = childAs<rt::DisplayObject>("a" + std::to_string(k))) {
      item->off(Event::kMouseDown, this, &FireFighting::itemHandler);
    }
  }
  // Stage 2 listens on the stage rather than on the fires, so this one call undoes it.
  if (auto s = startStage()) s->off(Event::kMouseDown, this, &FireFighting::itemHandler3);
}

void FireFighting::itemHandler(Event& e) {
  if (rt::DisplayObject* item = e.currentTarget()) grab(*item);
}

void FireFighting::release() {
  std::shared_ptr<rt::DisplayObject> item = nowItem_.lock();
  if (!item) return;
  auto target = childAs<rt::DisplayObject>("hitMc");
  if (item->name() == "a1" && target && item->hitTestObject(*target)) {
    // Listeners go before the feedback starts, so no item can be picked up while the sound and the
    // animation run.
    removeEvt();
    if (auto a1 = std::dynamic_pointer_cast<rt::MovieClip>(item)) a1->gotoAndStop(2);
    if (auto right = clip("rightsound")) {
      right->gotoAndStop(1);
      right->gotoAndPlay(2);
    }
  } else {
    playFeedback("wrongsound");
  }
  putBack(*item);
}

void FireFighting::onRightEnd() {
  auto right = childAs<rt::MovieClip>("rightsound");
  if (!right) return;
  rt::log(std::to_string(right->currentFrame()));
  rt::log(std::to_string(right->totalFrames()));
  right->stop();
  rt::log("_nowStage " + std::to_string(nowStage_));
  // `rightsound` also plays for each fire in stage 2. By then `nowStage_` is 2, so its end just
  // stops the clip; without this test `a1` would be looked up and started again.
  if (nowStage_ != 1) return;
  nowStage_ = 2;
  if (auto a1 = clip("a1")) {
    a1->addFrameScript(
        a1->totalFrames(), [this] { movEnd(); }, this);
    a1->gotoAndPlay(3);
  }
}

void FireFighting::movEnd() {
  if (auto a1 = childAs<rt::MovieClip>("a1")) a1->gotoAndStop(1);
  nextFrame();
}

std::shared_ptr<rt::MovieClip> FireFighting::mov() const {
  auto water = childAs<rt::MovieClip>("water");
  return water ? water->childAs<rt::MovieClip>("mov") : nullptr;
}

void FireFighting::itemHandler3(Event& e) {
  rt::DisplayObject* pressed = e.target();
  rt::log(pressed ? pressed->name() : std::string());
  // The listener hears presses on the whole stage, so all targets whose name does not start with
  // "fire" are dropped here.
  if (!pressed || pressed->name().rfind("fire", 0) != 0) return;
  // A fire pressed once takes no more presses, so it cannot be counted twice.
  pressed->setMouseEnabled(false);
  if (auto right = clip("rightsound")) {
    right->gotoAndStop(1);
    right->gotoAndPlay(2);
  }
  fireItem_ = pressed->self();
  if (auto water = clip("water")) water->gotoAndStop(2);
  if (auto m = mov()) {
    m->on(Event::kEnterFrame, this, &FireFighting::waterMov);
    m->play();
  }
  // Counts presses, not fires put out; the total is compared when a pour ends.
  ++count_;
}

void FireFighting::waterMov() {
  auto m = mov();
  // The pour counts as over one frame before the last: with 30 frames this acts at frame 29. The
  // jump back to frame 1 keeps the test from passing again until the next pour.
  if (!m || m->currentFrame() != m->totalFrames() - 1) return;
  m->gotoAndStop(1);
  if (auto fire = fireItem_.lock()) fire->setVisible(false);
  if (count_ == kFires) {
    if (auto smoke = clip("smoke")) smoke->setVisible(false);
    removeEvt();
    nextFrame();
  }
}

void FireFighting::beforeReplay() {
  if (rt::SoundSystem::hasCurrent()) rt::SoundSystem::current().stopAll();
}

void FireFighting::pauseGame() {
  if (auto bgm = childAs<rt::MovieClip>("bgm")) bgm->stop();
}

void FireFighting::resumeGame() {
  if (auto bgm = childAs<rt::MovieClip>("bgm")) bgm->play();
}

// The stage outlives the game, so its listener must also go when the game is removed in the middle
// of stage 2.
void FireFighting::cleanUpGame() {
  if (auto s = startStage()) s->off(Event::kMouseDown, this, &FireFighting::itemHandler3);
}

}  // namespace lectern::games
