/*
 * Lets each item be dragged onto the target with its own number. `itemHandler` hands the item to
 * the base's `grab`, and the base calls `release` when the mouse goes up. An item's frame shows
 * its state: 1 at rest, 2 held, 3 matched.
 */
#include "games/timeline/match_five/match_five.h"

#include <string>

#include "runtime/display/event.h"
#include "runtime/display/movie_clip.h"

namespace lectern::games {

LECTERN_MODULE_CLASS("game.matchFive", "GameMain", MatchFive);

using rt::Event;

void MatchFive::addEvt() {
  for (int k = kItems; k >= 1; --k) {
    auto item = clip("a" + std::to_string(k));
    if (!item) continue;
    item->stop();
    item->on(Event::kMouseDown, this, &MatchFive::itemHandler);
  }
}

void MatchFive::detach(rt::DisplayObject& item) {
  item.off(Event::kMouseDown, this, &MatchFive::itemHandler);
}

void MatchFive::removeEvt() {
  for (int k = 1; k <= kItems; ++k)
    if (auto item = childAs<rt::DisplayObject>("a" + std::to_string(k))) detach(*item);
}

void MatchFive::itemHandler(Event& e) {
  auto* item = dynamic_cast<rt::MovieClip*>(e.currentTarget());
  if (!item) return;
  grab(*item);
  item->gotoAndStop(kHeldFrame);
}

void MatchFive::release() {
  std::shared_ptr<rt::DisplayObject> held = nowItem_.lock();
  auto* item = dynamic_cast<rt::MovieClip*>(held.get());
  if (!item) return;
  bool found = false;
  for (int k = 1; k <= kItems && !found; ++k) {
    auto target = childAs<rt::DisplayObject>("b" + std::to_string(k));
    // Both the number and the place must agree: "a3" lying on `b2` is wrong, on `b3` it is a
    // match.
    found = item->name() == "a" + std::to_string(k) && target && item->hitTestObject(*target);
  }
  if (found) {
    item->gotoAndStop(kMatchedFrame);
    // A matched item can no longer be grabbed, so `count_` rises at most once for each.
    detach(*item);
    playFeedback("rightsound");
    ++count_;
  } else {
    playFeedback("wrongsound");
    item->gotoAndStop(1);
  }
  // Matched items go back to their start too, keeping the matched frame. This also clears the drag
  // before the timeline may move on.
  putBack(*item);
  if (count_ == kItems) {
    removeEvt();
    nextFrame();
  }
}

}  // namespace lectern::games
