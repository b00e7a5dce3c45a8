/*
 * Matches cards by name: two different cards whose names agree after the first character form a
 * pair. `nowItem_` holds the first card picked, not a dragged one, so the base's `grab` and stage
 * release listener are not used here. `itemHandler` judges the second press and starts a feedback
 * clip, and the end of the right one checks whether `count_` has reached the number of pairs.
 */
#include "games/timeline/four_pairs/four_pairs.h"

#include <string>

#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/movie_clip.h"

namespace lectern::games {

LECTERN_MODULE_CLASS("game.fourPairs", "GameMain", FourPairs);

using rt::Event;

namespace {

// A card's key: its name after the first character.
std::string keyOf(const std::string& name) {
  // "a3" and "b3" both give "3", which also names the picture "q3". The test for an empty name is
  // needed because `substr(1)` throws on an empty string.
  return name.empty() ? std::string() : name.substr(1);
}

}  // namespace

void FourPairs::addEvt() {
  for (int k = kPairs; k >= 1; --k) {
    for (const char* side : {"a", "b"}) {
      if (auto card = clip(side + std::to_string(k))) {
        // Presses on a card's inner parts then count as presses on the card.
        card->setMouseChildren(false);
        card->gotoAndStop(1);
        card->setHandCursor(true);
      }
    }
    if (auto q = clip("q" + std::to_string(k))) {
      q->gotoAndStop(1);
      // A revealed picture takes no mouse input of its own.
      q->setMouseEnabled(false);
      q->setMouseChildren(false);
    }
  }
  for (int k = kPairs; k >= 1; --k) {
    if (auto q = childAs<rt::DisplayObject>("q" + std::to_string(k))) q->setVisible(false);
    for (const char* side : {"a", "b"}) {
      if (auto card = childAs<rt::MovieClip>(side + std::to_string(k))) {
        card->on(Event::kMouseDown, this, &FourPairs::itemHandler);
        card->gotoAndStop(1);
      }
    }
  }
}

void FourPairs::removeEvt() {
  for (int k = 1; k <= kPairs; ++k)
    for (const char* side : {"a", "b"})
      if (auto card = childAs<rt::DisplayObject>(side + std::to_string(k)))
        card->off(Event::kMouseDown, this, &FourPairs::itemHandler);
}

void FourPairs::itemHandler(Event& e) {
  auto* card = dynamic_cast<rt::MovieClip*>(e.currentTarget());
  if (!card) return;
  std::shared_ptr<rt::DisplayObject> pickObject = nowItem_.lock();
  auto* pick = dynamic_cast<rt::MovieClip*>(pickObject.get());
  // With no card picked, this one becomes the pick and turns to frame 2.
  if (!pick) {
    nowItem_ = card->self();
    card->gotoAndStop(2);
    return;
  }
  // A second press on the same card takes the pick back. This must come before the key test, since
  // a card's key equals its own and it would match itself.
  if (pick == card) {
    card->gotoAndStop(1);
    nowItem_.reset();
    return;
  }
  if (keyOf(pick->name()) == keyOf(card->name())) {
    ++count_;
    card->gotoAndStop(2);
    if (auto q = childAs<rt::DisplayObject>("q" + keyOf(card->name()))) q->setVisible(true);
    // Both cards of a found pair stop listening, so the pair cannot be counted again.
    card->off(Event::kMouseDown, this, &FourPairs::itemHandler);
    pick->off(Event::kMouseDown, this, &FourPairs::itemHandler);
    if (auto right = clip("rightsound")) {
      right->addFrameScript(
          right->totalFrames(), [this] { onRightEnd(); }, this);
      right->gotoAndPlay(2);
    }
    nowItem_.reset();
    return;
  }
  // The picked card turns back at once; the second card was never turned, so it needs no reset.
  pick->gotoAndStop(1);
  nowItem_.reset();
  if (auto wrong = clip("wrongsound")) {
    wrong->addFrameScript(
        wrong->totalFrames(), [this] { onWrongEnd(); }, this);
    wrong->gotoAndPlay(2);
  }
}

void FourPairs::onRightEnd() {
  rt::log("rightEnd");
  if (auto right = childAs<rt::MovieClip>("rightsound")) right->gotoAndStop(1);
  // The end waits for the sound: `count_` may reach 4 in `itemHandler`, but the timeline moves on
  // from here.
  if (count_ == kPairs) {
    removeEvt();
    nextFrame();
  }
}

void FourPairs::onWrongEnd() {
  if (auto wrong = childAs<rt::MovieClip>("wrongsound")) wrong->gotoAndStop(1);
}

void FourPairs::beforeReplay() {
  if (auto ani2 = childAs<rt::MovieClip>("ani2")) ani2->gotoAndStop(1);
}

}  // namespace lectern::games
