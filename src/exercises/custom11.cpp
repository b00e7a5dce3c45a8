/*
 * Takes pieces by drag and drop: onPieceDown notes the home position and starts the drag, and
 * onPageUp, attached only for the length of the drag, judges the drop and sends the piece back.
 * The slots' frames and the pieces' visibility hold the state of the game, so resetClips starts
 * over by setting those along with the "ani" clips.
 */
#include "exercises/custom11.h"

#include <string>

#include "content/content_page.h"
#include "content/controller_registry.h"
#include "runtime/display/event.h"
#include "runtime/display/movie_clip.h"

namespace lectern::exercises {

LECTERN_ACTIVITY_CONTROLLER("Custom11", Custom11);

using rt::Event;

void Custom11::init() {
  orix_ = oriy_ = 0;
  for (const auto& slot : scanClips(nowThis_, "hit")) {
    // Only the slot itself: its children are left as the art has them.
    slot->setMouseEnabled(false);
    slot->gotoAndStop(1);
  }
  for (const auto& piece : scanClips(nowThis_, "photo")) {
    makePressable(*piece);
    piece->on(Event::kMouseDown, this, &Custom11::onPieceDown);
  }
  for (const auto& ani : scanClips(nowThis_, "ani")) ani->gotoAndStop(1);
  if (auto clear = nowThis_.childByName("clearBtn"))
    clear->on(Event::kMouseDown, this, &Custom11::onClearDown);
}

void Custom11::onPieceDown(Event& e) {
  rt::DisplayObject* piece = e.currentTarget();
  if (!piece) return;
  // 0 stands for no home noted; onPageUp sets it back after each drop.
  if (orix_ == 0) {
    orix_ = piece->x();
    oriy_ = piece->y();
  }
  nowItem_ = piece->self();
  piece->startDrag(false);
  // Heard on the page, as the pointer need not be over the piece at the release.
  nowThis_.on(Event::kMouseUp, this, &Custom11::onPageUp);
}

void Custom11::onPageUp(Event&) {
  nowThis_.off(Event::kMouseUp, this, &Custom11::onPageUp);
  std::shared_ptr<rt::DisplayObject> piece = std::move(nowItem_);
  nowItem_.reset();
  if (!piece) return;
  // Judged before the move home, because the test uses the place where the piece was dropped.
  judge(*piece);
  piece->stopDrag();
  piece->setPosition(orix_, oriy_);
  orix_ = oriy_ = 0;
}

void Custom11::judge(rt::DisplayObject& piece) {
  const std::string number = numberAfter(piece.name(), "photo");
  // Example: photo3 touching hit2 and hit3 is judged by hit2 and plays sound_bad; touching hit3
  // alone, it puts that slot on frame 4.
  for (int k = 1; k <= 5; ++k) {
    auto slot = nowThis_.childAs<rt::MovieClip>("hit" + std::to_string(k));
    if (!slot || !boxesMeet(piece, *slot, nowThis_)) continue;
    if (number == std::to_string(k)) {
      slot->gotoAndStop(k + 1);
      piece.setVisible(false);
      goodCh_.play(nowThis_, "sound_good", MissingLine::Attach);
    } else {
      goodCh_.play(nowThis_, "sound_bad", MissingLine::Attach);
    }
    return;  // the first slot met decides
  }
}

void Custom11::onClearDown(Event&) {
  resetClips();
}

void Custom11::resetClips() {
  for (const auto& slot : scanClips(nowThis_, "hit")) slot->gotoAndStop(1);
  // The position needs no reset: onPageUp has already sent each dropped piece home.
  for (const auto& piece : scanClips(nowThis_, "photo")) piece->setVisible(true);
  for (const auto& ani : scanClips(nowThis_, "ani")) ani->gotoAndStop(1);
}

void Custom11::stopMusic() {
  goodCh_.stop();
}

void Custom11::exit() {
  if (auto clear = nowThis_.childByName("clearBtn"))
    clear->off(Event::kMouseDown, this, &Custom11::onClearDown);
  goodCh_.stop();
  for (const auto& piece : scanClips(nowThis_, "photo"))
    piece->off(Event::kMouseDown, this, &Custom11::onPieceDown);
  nowThis_.off(Event::kMouseUp, this, &Custom11::onPageUp);
  if (nowItem_) nowItem_->stopDrag();
  nowItem_.reset();
}

}  // namespace lectern::exercises
