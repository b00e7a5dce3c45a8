/*
 * Lets pieces be dragged about a page and sent home again, with an eraser and a magnifying glass
 * as alternative tools. isEraser_ and isMag_ decide what a press on a piece does, and the handler
 * for either tool first puts the other one away. init stores each piece's home, to which both the
 * eraser and the clear button return it. A drag begins in onItemDown and ends in onItemUp, which
 * listens on the page only in between.
 */
#include "exercises/free_arrangement.h"

#include "content/content_page.h"
#include "content/controller_registry.h"
#include "runtime/display/event.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/stage.h"

namespace lectern::exercises {

LECTERN_ACTIVITY_CONTROLLER("Custom13", Custom13);
LECTERN_ACTIVITY_CONTROLLER("Custom19", Custom19);

using rt::Event;

FreeArrangement::FreeArrangement(content::ContentPage& page, bool keepsHomeScale)
    : nowThis_(page), keepsHomeScale_(keepsHomeScale), paging_(page, kPagingNoKind) {}

void FreeArrangement::init() {
  cursor_ = nowThis_.childByName("eraserCursor");
  eraserBtn_ = nowThis_.childByName("eraserBtn");
  // Needs eraserBtn_ to be set, so both calls are guarded.
  auto eraserStep = [this] {
    eraserBtn_->on(Event::kMouseDown, this, &FreeArrangement::_eraser);
    if (cursor_) raiseToTop(nowThis_, *cursor_);
    isEraser_ = false;
  };
  if (eraserBtn_) eraserStep();
  if (cursor_) {
    cursor_->setVisible(false);
    letPressesThrough(*cursor_);
  }
  mag_ = nowThis_.childByName("mag");
  // Without this clip there is nothing to enlarge, so the glass button is not wired and views_
  // stays null.
  if (auto big = nowThis_.childAs<rt::MovieClip>("bigMc")) {
    views_ = std::make_unique<ZoomViews>(big);
    views_->start();
    isMag_ = false;
    magBtn_ = nowThis_.childByName("btn_mag");
    if (magBtn_) magBtn_->on(Event::kMouseDown, this, &FreeArrangement::changeMag);
    if (mag_) {
      mag_->setVisible(false);
      mag_->setPosition(0, 0);
      letPressesThrough(*mag_);
      raiseToTop(nowThis_, *mag_);
    }
  }
  for (const auto& piece : scanClips(nowThis_, "photo")) {
    makePressable(*piece);
    // Scale and position are stored before any drag, since whatever is current at this moment
    // becomes home.
    if (keepsHomeScale_) {
      piece->setProp("oriSX", piece->scaleX());
      piece->setProp("oriSY", piece->scaleY());
    }
    noteHome(*piece);
    piece->on(Event::kMouseDown, this, &FreeArrangement::onItemDown);
  }
  for (const auto& spot : scanClips(nowThis_, "touch")) {
    spot->on(Event::kMouseDown, this, &FreeArrangement::showBig);
    // Spots start switched off so that they do not take presses until changeMag enables them.
    // Their children stay off for good, so a press names the spot itself, whose name showBig
    // reads.
    spot->setMouseEnabled(false);
    spot->setMouseChildren(false);
  }
  clearBtn_ = nowThis_.childByName("clearBtn");
  if (clearBtn_) clearBtn_->on(Event::kMouseDown, this, &FreeArrangement::_clear);
  mouseBtn_ = nowThis_.childByName("btn_mouse");
  if (mouseBtn_) mouseBtn_->on(Event::kMouseDown, this, &FreeArrangement::showMouse);
  // Once more, so that the eraser cursor ends topmost with the glass beneath it.
  if (eraserBtn_) eraserStep();
  paging_.wire(this);
}

// Does nothing while the page has no stage.
void FreeArrangement::setPointerVisible(bool visible) {
  if (rt::Stage* stage = nowThis_.stage()) stage->setPointerVisible(visible);
}

void FreeArrangement::sendHome(rt::DisplayObject& piece) {
  goHome(piece);
  // The scale is put back only when init stored it, and each axis is restored separately.
  if (!keepsHomeScale_) return;
  const rt::Value sx = piece.prop("oriSX"), sy = piece.prop("oriSY");
  if (sx.isSet()) piece.setScaleX(sx.number());
  if (sy.isSet()) piece.setScaleY(sy.number());
}

// The tool decides the outcome: with the glass a press on a piece is ignored, with the eraser it
// sends the piece home, and otherwise it starts a drag.
void FreeArrangement::onItemDown(Event& e) {
  rt::DisplayObject* piece = e.currentTarget();
  if (!piece || isMag_) return;
  if (isEraser_) {
    sendHome(*piece);
    return;
  }
  if (orix_ != 0) return;  // a drag is under way
  nowItem_ = piece->self();
  orix_ = static_cast<int>(piece->x());
  oriy_ = static_cast<int>(piece->y());
  // Moves the piece's origin to the pointer, in the parent's coordinates because setPosition works
  // in those. With an unscaled parent at stage (100, 50), a press at (130, 90) puts the piece at
  // (30, 40).
  const rt::Point at = piece->parent() ? piece->parent()->globalToLocal({e.stageX, e.stageY})
                                       : rt::Point{e.stageX, e.stageY};
  piece->setPosition(at.x, at.y);
  if (keepsHomeScale_) {
    // A piece is shown at full scale once picked up; sendHome brings the stored scale back.
    piece->setScaleX(1);
    piece->setScaleY(1);
  }
  piece->startDrag(false);
  // Heard on the page and not on the piece, so a release over another child of the page ends the
  // drag too.
  nowThis_.on(Event::kMouseUp, this, &FreeArrangement::onItemUp);
}

void FreeArrangement::onItemUp(Event&) {
  if (nowItem_) nowItem_->stopDrag();
  nowThis_.off(Event::kMouseUp, this, &FreeArrangement::onItemUp);
  nowItem_.reset();
  // Clears the mark that onItemDown tests; left set, it would block every later drag.
  orix_ = oriy_ = 0;
}

// Pointer visibility is left to the caller, because _eraser needs it hidden afterwards while
// showMouse needs it shown.
void FreeArrangement::parkGlass() {
  if (!mag_) return;
  mag_->stopDrag();
  mag_->setPosition(0, 0);
  isMag_ = false;
  mag_->setVisible(false);
}

void FreeArrangement::endEraser() {
  isEraser_ = false;
  if (!cursor_) return;
  cursor_->setVisible(false);
  cursor_->setPosition(0, 0);
  cursor_->stopDrag();
}

void FreeArrangement::_eraser(Event& e) {
  parkGlass();
  // Not a toggle: a second press leaves the eraser on, and only the glass or mouse button ends it.
  if (isEraser_) return;
  isEraser_ = true;
  if (cursor_) {
    cursor_->setVisible(true);
    const rt::Point at = nowThis_.globalToLocal({e.stageX, e.stageY});
    cursor_->setPosition(at.x, at.y);
    cursor_->startDrag(true);
  }
  setPointerVisible(false);
}

// A toggle: the first press picks the glass up at the pointer and enables the spots, and the next
// one undoes both. The eraser is ended in either case.
void FreeArrangement::changeMag(Event& e) {
  endEraser();
  if (isMag_) {
    setEnabled(false);
    parkGlass();
    setPointerVisible(true);
    return;
  }
  setEnabled(true);
  isMag_ = true;
  if (mag_) {
    const rt::Point at = nowThis_.globalToLocal({e.stageX, e.stageY});
    mag_->setPosition(at.x, at.y);
    mag_->startDrag(true);
  }
  setPointerVisible(false);
  if (mag_) mag_->setVisible(true);
}

void FreeArrangement::showMouse(Event&) {
  setEnabled(false);
  parkGlass();
  endEraser();
  setPointerVisible(true);
}

void FreeArrangement::setEnabled(bool on) {
  // Changes only the spot's own flag; its children keep the setting from init.
  for (const auto& spot : scanClips(nowThis_, "touch")) spot->setMouseEnabled(on);
}

void FreeArrangement::showBig(Event& e) {
  if (!isMag_ || !views_) return;
  rt::DisplayObject* spot = e.currentTarget();
  if (!spot) return;
  const auto number = hotSpotNumber(spot->name());
  const auto& big = views_->clip();
  // The number must fit the big clip's frames: with 8 frames, 1 to 8 open a view, while 0, 9 or a
  // name without a number does nothing.
  if (!number || *number < 1 || *number > big->totalFrames()) return;
  views_->open(*number);
}

void FreeArrangement::_clear(Event&) {
  // Does not look at the current tool, so clearing works in each of them and leaves it selected.
  for (const auto& piece : scanClips(nowThis_, "photo")) sendHome(*piece);
}

void FreeArrangement::exit() {
  if (cursor_) cursor_->stopDrag();
  if (clearBtn_) clearBtn_->off(Event::kMouseDown, this, &FreeArrangement::_clear);
  if (mouseBtn_) mouseBtn_->off(Event::kMouseDown, this, &FreeArrangement::showMouse);
  if (eraserBtn_) eraserBtn_->off(Event::kMouseDown, this, &FreeArrangement::_eraser);
  // The glass button was wired only together with views_, so both are undone under the same
  // condition.
  if (views_) {
    if (magBtn_) magBtn_->off(Event::kMouseDown, this, &FreeArrangement::changeMag);
    views_->stop();
    if (mag_) mag_->stopDrag();
  }
  paging_.unwire(this);
  for (const auto& piece : scanClips(nowThis_, "photo"))
    piece->off(Event::kMouseDown, this, &FreeArrangement::onItemDown);
  for (const auto& spot : scanClips(nowThis_, "touch"))
    spot->off(Event::kMouseDown, this, &FreeArrangement::showBig);
  // If the page is left in mid-drag, onItemUp has not run, so its listener and the drag itself are
  // ended here.
  nowThis_.off(Event::kMouseUp, this, &FreeArrangement::onItemUp);
  if (nowItem_) nowItem_->stopDrag();
  nowItem_.reset();
}

}  // namespace lectern::exercises
