/*
 * Runs a matching game in which two presses make a pair, judged by the key that follows each
 * item's four-letter prefix. The items take presses only after the explanation ends, when
 * endExplain wires them and counts the pairs to find. selectItem keeps the first press in nowItem_
 * and judges the second against it, and nowCount_ reaching requestCount_ ends the game. Clearing
 * resets the frames, the pick and the count but leaves requestCount_ alone.
 */
#include "exercises/water_game.h"

#include "content/content_page.h"
#include "content/controller_registry.h"
#include "exercises/exercise_kit.h"
#include "runtime/display/event.h"
#include "runtime/display/movie_clip.h"

namespace lectern::exercises {

LECTERN_ACTIVITY_CONTROLLER("WaterGame", WaterGame);

using rt::Event;

namespace {
// Both prefixes must keep this length, since one cut gives the key of either kind: "wate12" and
// "pool12" both give "12".
constexpr std::size_t kPrefixLength = 4;  // "wate", "pool"
}

void WaterGame::init() {
  sounds_.startExplain([this] { endExplain(); });
  for (const char* prefix : {"wate", "pool"})
    for (const auto& item : scanClips(nowThis_, prefix)) item->gotoAndStop(1);
}

void WaterGame::resetItems(bool wire) {
  for (const char* prefix : {"wate", "pool"}) {
    for (const auto& item : scanClips(nowThis_, prefix)) {
      if (wire) makePressable(*item);
      item->gotoAndStop(1);
      // Clearing needs this too, because matched items have lost their listener.
      item->on(Event::kMouseDown, this, &WaterGame::selectItem);  // at most once
    }
  }
}

void WaterGame::endExplain() {
  resetItems(true);
  requestCount_ += static_cast<int>(scanClips(nowThis_, "wate").size());
  if (auto clearBtn = nowThis_.childByName("clearBtn"))
    clearBtn->on(Event::kMouseDown, this, &WaterGame::clear);
}

void WaterGame::selectItem(Event& e) {
  auto* pressed = dynamic_cast<rt::MovieClip*>(e.currentTarget());
  if (!pressed) return;
  if (!nowItem_) {
    nowItem_ = pressed->self();
    pressed->gotoAndStop(2);
    return;
  }
  // The pick is emptied before judging, so after any second press the next one starts a new pair.
  auto pick = std::dynamic_pointer_cast<rt::MovieClip>(std::move(nowItem_));
  nowItem_.reset();
  if (!pick) return;
  // Pressing the picked item again puts it back and counts as neither right nor wrong.
  if (pick.get() == pressed) {
    pressed->gotoAndStop(1);
    return;
  }
  const std::string key = pick->name().substr(kPrefixLength);
  if (key == pressed->name().substr(kPrefixLength)) {
    sounds_.playFeedback("sound_right");
    ++nowCount_;
    pick->off(Event::kMouseDown, this, &WaterGame::selectItem);
    pressed->off(Event::kMouseDown, this, &WaterGame::selectItem);
    // Looked up by key because the "wate" item may have been pressed first or second.
    if (auto wate = nowThis_.childAs<rt::MovieClip>("wate" + key)) wate->gotoAndStop(3);
    if (nowCount_ == requestCount_) sounds_.playEnd();
  } else {
    sounds_.playFeedback("sound_wrong");
    // Only the first item was moved to frame 2, so only it has to go back.
    pick->gotoAndStop(1);
  }
}

void WaterGame::clear(Event&) {
  resetItems(false);
  nowItem_.reset();
  nowCount_ = 0;
}

void WaterGame::exit() {
  for (const char* prefix : {"wate", "pool"})
    for (const auto& item : scanClips(nowThis_, prefix))
      item->off(Event::kMouseDown, this, &WaterGame::selectItem);
  if (auto clearBtn = nowThis_.childByName("clearBtn"))
    clearBtn->off(Event::kMouseDown, this, &WaterGame::clear);
  sounds_.stop();
}

}  // namespace lectern::exercises
