/*
 * Asks one drag question on each of several frames. A correct drop in `release` plays
 * `rightsound`, and its last frame calls `onRightEnd`, which either moves to the end frame or
 * waits for a click that runs `nextGame`. Entering the next frame makes the base call `addEvt`
 * again for that frame's pictures.
 */
#include "games/timeline/pick_right/pick_right.h"

#include <string>

#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/movie_clip.h"

namespace lectern::games {

LECTERN_MODULE_CLASS("game.pickRight", "GameMain", PickRight);

using rt::Event;

void PickRight::addEvt() {
  if (auto right = clip("rightsound"))
    right->addFrameScript(
        right->totalFrames(), [this] { onRightEnd(); }, this);
  for (int k = kPictures; k >= 1; --k) {
    auto item = clip("a" + std::to_string(k));
    if (!item) continue;
    item->stop();
    item->setMouseChildren(false);
    item->on(Event::kMouseDown, this, &PickRight::itemHandler);
  }
}

void PickRight::removeEvt() {
  for (int k = 1; k <= kPictures; ++k) {
    if (auto item = childAs<rt::DisplayObject>("a" + std::to_string(k))) {
      item->off(Event::kMouseDown, this, &PickRight::itemHandler);
    }
  }
}

void PickRight::itemHandler(Event& e) {
  if (rt::DisplayObject* item = e.currentTarget()) grab(*item);
}

void PickRight::release() {
  std::shared_ptr<rt::DisplayObject> item = nowItem_.lock();
  if (!item) return;
  auto target = clip("hitMc");
  rt::log("hitMc : " + (target ? target->name() : std::string("null")));
  if (item->name() == "a1" && target && item->hitTestObject(*target)) {
    // All pictures stop listening before the feedback, so none can be dragged while the player is
    // still to press `next`.
    removeEvt();
    if (auto a1 = std::dynamic_pointer_cast<rt::MovieClip>(item)) a1->gotoAndStop(2);
    if (auto right = clip("rightsound")) {
      right->gotoAndStop(1);
      right->gotoAndPlay(2);
    }
  } else {
    playFeedback("wrongsound");
  }
  // Right or wrong, the picture returns to its start and the drag state is cleared.
  putBack(*item);
}

void PickRight::onRightEnd() {
  auto right = childAs<rt::MovieClip>("rightsound");
  if (!right) return;
  rt::log(std::to_string(right->currentFrame()));
  rt::log(std::to_string(right->totalFrames()));
  right->stop();
  // The last question is the frame before the timeline's end: with six frames, frame 5 moves
  // straight on to 6, while frames 2 to 4 wait for the button.
  if (currentFrame() == totalFrames() - 1) {
    nextFrame();
    return;
  }
  // `next` is looked up inside `rightsound` once that clip has reached its last frame.
  if (auto next = right->childAs<rt::DisplayObject>("next"))
    next->on(Event::kClick, this, &PickRight::nextGame);
  else
    rt::log("Error : 遊戲畫面沒有 next 元件");
}

void PickRight::nextGame() {
  // The feedback clip is put back to its first frame before the timeline moves, ready for the next
  // question.
  if (auto right = childAs<rt::MovieClip>("rightsound")) right->gotoAndStop(1);
  removeEvt();
  nextFrame();
}

}  // namespace lectern::games
