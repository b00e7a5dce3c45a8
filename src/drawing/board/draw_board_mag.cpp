// The drawing board's magnifier: the glass `mag` follows the pointer in place of the system
// pointer, and the hot spots "touch" + N open view N of the zoom clip `bigMc`, whose buttons
// step between views and close them.
#include <algorithm>
#include <cmath>

#include "content/content_page.h"
#include "drawing/board/draw_board.h"
#include "runtime/core/format.h"
#include "runtime/display/event.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/stage.h"

namespace lectern::drawing::board {

using rt::Event;

namespace {

// Hot spots, from the top-most child down.
std::vector<std::shared_ptr<rt::MovieClip>> hotSpots(const rt::Container& page) {
  // Gathered afresh at each call from the page's direct children; a "touch" child that is not a
  // MovieClip is passed over.
  std::vector<std::shared_ptr<rt::MovieClip>> out;
  for (int i = page.numChildren() - 1; i >= 0; --i) {
    auto clip = std::dynamic_pointer_cast<rt::MovieClip>(page.childAt(i));
    if (clip && clip->name().starts_with("touch")) out.push_back(clip);
  }
  return out;
}

}  // namespace

std::shared_ptr<rt::MovieClip> DrawBoard::zoomViews() const {
  return std::dynamic_pointer_cast<rt::MovieClip>(control("bigMc"));
}

// Leaves the magnifier off: views hidden, hot spots deaf to the mouse, glass hidden. startMag
// turns the last two round.
void DrawBoard::setUpMag() {
  auto big = zoomViews();
  if (big) {
    big->setVisible(false);
    if (auto close = big->childByName("closeBtn"))
      close->on(Event::kMouseDown, this, &DrawBoard::closeBig);
  }
  for (const auto& spot : hotSpots(nowThis_)) {
    spot->on(Event::kMouseDown, this, &DrawBoard::showBig);
    spot->setMouseEnabled(false);
    spot->setMouseChildren(false);
  }
  isMag_ = false;
  // Precondition: the page has btn_mag, whereas bigMc and mag may be absent.
  control("btn_mag")->on(Event::kMouseDown, this, &DrawBoard::changeMag);
  if (auto glass = control("mag")) {
    glass->setVisible(false);
    glass->setPosition(0, 0);
    // The glass hangs right under the pointer while it is on; if it took mouse events, it would
    // catch the presses meant for the hot spots below it.
    glass->setMouseEnabled(false);
    if (rt::Container* c = glass->asContainer()) c->setMouseChildren(false);
    // On top of the page's present children, so that none of them covers the glass.
    nowThis_.setChildIndex(glass, nowThis_.numChildren() - 1);
  }
}

// Does not look at isMag_ itself; whether the press turns the glass on or off is left to
// toolHandler.
void DrawBoard::changeMag(Event& e) {
  toolHandler("mag", rt::Point{e.stageX, e.stageY});
}

void DrawBoard::startMag(std::optional<rt::Point> point) {
  isMag_ = true;
  if (auto glass = control("mag")) {
    // Without a point the drag starts from where the glass stands, which after setUpMag or stopMag
    // is the origin.
    if (point) glass->setPosition(point->x, point->y);
    glass->startDrag(true);
    if (rt::Stage* stage = nowThis_.stage()) stage->setPointerVisible(false);
    glass->setVisible(true);
  }
  for (const auto& spot : hotSpots(nowThis_)) {
    spot->on(Event::kMouseDown, this, &DrawBoard::showBig);
    spot->setMouseEnabled(true);
    spot->setMouseChildren(false);
  }
}

// Undoes startMag except for the listeners on the hot spots: these stay, but the spots get no
// mouse events and showBig returns while isMag_ is false. A zoom view that is open stays open
// until closeBig.
void DrawBoard::stopMag() {
  if (auto glass = control("mag")) {
    glass->stopDrag();
    glass->setPosition(0, 0);
    glass->setVisible(false);
  }
  isMag_ = false;
  if (rt::Stage* stage = nowThis_.stage()) stage->setPointerVisible(true);
  for (const auto& spot : hotSpots(nowThis_)) spot->setMouseEnabled(false);
}

void DrawBoard::showBig(Event& e) {
  if (!isMag_) return;
  auto big = zoomViews();
  rt::DisplayObject* spot = e.currentTarget();
  if (!big || !spot) return;
  if (!big->visible()) big->setVisible(true);
  // The number follows the five letters of "touch": "touch3" gives 3 and shows frame 3, while
  // "touch9" in a clip of 6 frames fails the range test below.
  const double n = rt::parseNumber(rt::sliceChars(spot->name(), 5));
  // A hot spot that names no view leaves the shown one as it is.
  if (std::isfinite(n) && n >= 1 && n <= big->totalFrames()) big->gotoAndStop(static_cast<int>(n));
  seekBtn();
}

// Called after each change of view to look the buttons up again by name in the clip as it now
// stands; a button that is not found is skipped.
void DrawBoard::seekBtn() {
  auto big = zoomViews();
  if (!big) return;
  if (auto next = big->childByName("nextBtn"))
    next->on(Event::kMouseDown, this, &DrawBoard::onNext);
  if (auto up = big->childByName("upBtn")) up->on(Event::kMouseDown, this, &DrawBoard::onUp);
  if (auto close = big->childByName("closeBtn"))
    close->on(Event::kMouseDown, this, &DrawBoard::closeBig);
}

// Stops at the last view instead of wrapping round: on frame 6 of 6, min(7, 6) stays at 6. onUp
// does the same at the other end, where max(0, 1) stays at 1.
void DrawBoard::onNext() {
  if (auto big = zoomViews())
    big->gotoAndStop(std::min(big->currentFrame() + 1, big->totalFrames()));
  seekBtn();
}

void DrawBoard::onUp() {
  if (auto big = zoomViews()) big->gotoAndStop(std::max(big->currentFrame() - 1, 1));
  seekBtn();
}

void DrawBoard::closeBig() {
  if (auto big = zoomViews()) big->setVisible(false);
}

// Ends the glass's drag and takes listeners off, but leaves isMag_ and the system pointer alone;
// resetting those is the work of stopMag.
void DrawBoard::exitMag() {
  if (auto b = control("btn_mag")) b->off(Event::kMouseDown, this, &DrawBoard::changeMag);
  if (auto big = zoomViews())
    if (auto close = big->childByName("closeBtn"))
      close->off(Event::kMouseDown, this, &DrawBoard::closeBig);
  if (auto glass = control("mag")) glass->stopDrag();
  for (const auto& spot : hotSpots(nowThis_))
    spot->off(Event::kMouseDown, this, &DrawBoard::showBig);
}

}  // namespace lectern::drawing::board
