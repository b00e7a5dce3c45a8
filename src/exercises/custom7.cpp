/*
 * Combines three tools on one page: matching pieces to tags, an eraser that follows the pointer,
 * and free stickers. Each works through a release handler hooked on the page: onStopDrag for a
 * piece, onStageUp for a sticker, clearHit for the eraser. The first two unhook themselves after
 * one release, while clearHit stays until endEraser(). A matched piece is hidden and its mark
 * stands on frame 2; the eraser and _clear undo both together.
 */
#include "exercises/custom7.h"

#include <string>

#include "content/content_page.h"
#include "content/controller_registry.h"
#include "runtime/display/event.h"
#include "runtime/display/movie_clip.h"

namespace lectern::exercises {

LECTERN_ACTIVITY_CONTROLLER("Custom7", Custom7);

using rt::Event;

void Custom7::init() {
  hitAry_.clear();
  tagAry_.clear();
  for (const auto& mark : scanClips(nowThis_, "hit")) {
    letPressesThrough(*mark);
    mark->gotoAndStop(1);
    hitAry_.push_back(mark);
  }
  // Tags take the drop test in onStopDrag, while the marks of the same number show the result and
  // are what the eraser tests.
  tagAry_ = scanClips(nowThis_, "tag");
  for (const auto& piece : scanClips(nowThis_, "photo")) {
    makePressable(*piece);
    piece->setVisible(true);
    piece->on(Event::kMouseDown, this, &Custom7::onDrag);
  }
  for (const auto& button : scanClips(nowThis_, "stick")) {
    makePressable(*button);
    button->on(Event::kMouseDown, this, &Custom7::createSticker);
  }
  if (auto clear = nowThis_.childByName("clearBtn"))
    clear->on(Event::kMouseDown, this, &Custom7::_clear);
  if (auto eraser = nowThis_.childByName("eraserBtn"))
    eraser->on(Event::kMouseDown, this, &Custom7::eraserDown);
  paging_.wire(this);
  cursor_ = nowThis_.childByName("eraserCursor");
}

// Undoes what eraserDown set up. The cursor is not hidden but moved aside by x alone; the next
// eraserDown drags it back to the pointer.
void Custom7::endEraser() {
  isEraser_ = false;
  nowThis_.off(Event::kMouseUp, this, &Custom7::clearHit);
  if (cursor_) {
    cursor_->stopDrag();
    cursor_->setX(kParkedX);
  }
}

void Custom7::onDrag(Event& e) {
  rt::DisplayObject* piece = e.currentTarget();
  if (!piece) return;
  if (isEraser_) endEraser();
  // An orix_ of 0 stands for no home recorded. onStopDrag sets it back to 0, so a press that
  // follows a missed release does not take the dragged position for the home.
  if (orix_ == 0) {
    orix_ = piece->x();
    oriy_ = piece->y();
  }
  nowItem_ = piece->self();
  piece->startDrag(false);
  nowThis_.on(Event::kMouseUp, this, &Custom7::onStopDrag);
}

void Custom7::onStopDrag(Event&) {
  nowThis_.off(Event::kMouseUp, this, &Custom7::onStopDrag);
  std::shared_ptr<rt::DisplayObject> piece = std::move(nowItem_);
  nowItem_.reset();
  if (!piece) return;
  const std::string number = numberAfter(piece->name(), "photo");
  // Walks the tags from the back and stops at the first one met. If photo2 overlaps both tag2 and
  // tag5 and tag5 comes later in the list, the drop is wrong and hit2 is left as it was.
  for (auto it = tagAry_.rbegin(); it != tagAry_.rend(); ++it) {
    if (!boxesMeet(*piece, **it, nowThis_)) continue;
    if (numberAfter((*it)->name(), "tag") == number) {
      if (auto mark = nowThis_.childAs<rt::MovieClip>("hit" + number)) mark->gotoAndStop(2);
      piece->setVisible(false);
      playLibrarySound(nowThis_, "sound_ans", MissingLine::Attach);
    } else {
      playLibrarySound(nowThis_, "sound_wrong", MissingLine::Attach);
    }
    break;  // the lowest tag met decides
  }
  // Done for a hidden piece too, so that clearHit or _clear can simply show it in its old place.
  piece->setPosition(orix_, oriy_);
  piece->stopDrag();
  orix_ = oriy_ = 0;
}

void Custom7::eraserDown(Event&) {
  isEraser_ = true;
  if (!cursor_) return;
  // The cursor never takes a press: what lies under it stays usable.
  letPressesThrough(*cursor_);
  cursor_->startDrag(true);
  raiseToTop(nowThis_, *cursor_);
  // Every release from now on erases, this press's own included.
  nowThis_.on(Event::kMouseUp, this, &Custom7::clearHit);
}

void Custom7::clearHit(Event&) {
  if (!isEraser_ || !cursor_) return;
  for (auto it = hitAry_.rbegin(); it != hitAry_.rend(); ++it) {
    rt::MovieClip& mark = **it;
    // The mark's frame is not looked at: one still on frame 1 also ends the search, so a release
    // erases at most one mark.
    if (!boxesMeet(mark, *cursor_, nowThis_)) continue;
    if (auto piece = nowThis_.childByName("photo" + numberAfter(mark.name(), "hit")))
      piece->setVisible(true);
    mark.gotoAndStop(1);
    return;
  }
}

void Custom7::createSticker(Event& e) {
  rt::DisplayObject* button = e.currentTarget();
  if (!button) return;
  // The qualified name reaches the namespace's function; unqualified, the lookup would stop at
  // this method, which takes an event.
  auto sticker =
      exercises::createSticker(nowThis_, "sticker" + numberAfter(button->name(), "stick"));
  if (!sticker) return;
  makePressable(*sticker);
  const rt::Point at = nowThis_.globalToLocal({e.stageX, e.stageY});
  // startDrag(false) keeps the distance between pointer and sticker, so the sticker has to be
  // under the pointer before the drag starts.
  sticker->setPosition(at.x, at.y);
  nowThis_.addChild(sticker);
  nowSticker_ = sticker;
  sticker->startDrag(false);
  nowThis_.on(Event::kMouseUp, this, &Custom7::onStageUp);
}

// Ends both the first placing of a sticker and each later move, since onImageDown hooks it again.
// Making the sticker pressable by handler only now means it can be picked up once it has been put
// down.
void Custom7::onStageUp(Event&) {
  nowThis_.off(Event::kMouseUp, this, &Custom7::onStageUp);
  std::shared_ptr<rt::DisplayObject> sticker = std::move(nowSticker_);
  nowSticker_.reset();
  if (!sticker) return;
  sticker->stopDrag();
  sticker->on(Event::kMouseDown, this,
              &Custom7::onImageDown);  // once: the same handler again is no-op
}

void Custom7::onImageDown(Event& e) {
  rt::DisplayObject* sticker = e.currentTarget();
  if (!sticker) return;
  nowSticker_ = sticker->self();
  sticker->startDrag(false);
  nowThis_.on(Event::kMouseUp, this, &Custom7::onStageUp);
}

void Custom7::_clear(Event&) {
  // Ending the mode first takes clearHit off the page, so the release of this very press erases
  // nothing.
  if (isEraser_) endEraser();
  for (const auto& mark : scanClips(nowThis_, "hit")) mark->gotoAndStop(1);
  for (const auto& piece : scanClips(nowThis_, "photo")) piece->setVisible(true);
  removeClips(nowThis_, {"immage"});
}

void Custom7::stopMusic() {
  stopAllSounds();
}

void Custom7::exit() {
  for (const auto& piece : scanClips(nowThis_, "photo"))
    piece->off(Event::kMouseDown, this, &Custom7::onDrag);
}

}  // namespace lectern::exercises
