/*
 * Ties the thumb's place to the scroll position of the target field, in both directions. The line
 * buttons and setBarVisible() move the thumb to match the text through checkBtnPos(), while a drag
 * moves the text to match the thumb through _moveText(). Both use thumbLength_, which
 * setBarVisible() measures, so it has to run after the line count changes for the two to agree.
 */
#include "whiteboard/scroll_class.h"
#include <algorithm>

#include "runtime/core/log.h"
#include "runtime/display/stage.h"

namespace lectern::whiteboard {

ClassWide<rt::TextField> scrollClass::target;

scrollClass::scrollClass(const rt::ClassArgs& args) : ModuleClip(args) {
  sbBtn_ = childAs<rt::MovieClip>("sb_btn");
  if (sbBtn_) {
    bg_ = sbBtn_->childAs<rt::MovieClip>("bg");
    decal_ = sbBtn_->childAs<rt::MovieClip>("decal");
  }
  if (!sbBtn_ || !bg_ || !decal_) {
    rt::log("Error : scrollClass needs sb_btn with bg and decal");
    // Leaves before any listener is added, so the mouse handlers below can use the thumb's parts
    // without testing them.
    return;
  }
  sbBtn_->setMouseChildren(false);
  bg_->gotoAndStop(1);
  sbBtn_->on(rt::Event::kMouseOver, this, &scrollClass::_btnOver);
  sbBtn_->on(rt::Event::kMouseOut, this, &scrollClass::_btnOut);
  sbBtn_->on(rt::Event::kMouseDown, this, &scrollClass::_btnDown);
  if (auto up = childByName("sb_up")) up->on(rt::Event::kMouseUp, this, &scrollClass::_moveTextUp);
  if (auto down = childByName("sb_down"))
    down->on(rt::Event::kMouseUp, this, &scrollClass::_moveTextDown);
}

void scrollClass::_btnOver() {
  decal_->gotoAndStop(2);
  bg_->gotoAndStop(2);
}

void scrollClass::_btnOut() {
  decal_->gotoAndStop(1);
  bg_->gotoAndStop(1);
}

void scrollClass::setBarVisible(bool show) {
  rt::TextField* field = target.get();
  // Without its whole thumb (logged at construction) the bar is never shown.
  if (!bg_ || !decal_) show = false;
  if (field && bg_ && decal_) {
    // The qualifier is needed because the member thumbLength() hides the free function. 20 lines
    // give 18 / 20 x 400 = 360; 10 lines give 720, longer than the track, and the bar is hidden.
    thumbLength_ = whiteboard::thumbLength(field->numLines());
    bg_->setHeight(thumbLength_);
    if (thumbLength_ > kTrackLength) show = false;
    decal_->setY(thumbLength_ / 2);
    // Comes after the new length is stored, since the thumb's place depends on it.
    checkBtnPos();
  }
  setVisible(show);
}

void scrollClass::checkBtnPos() {
  rt::TextField* field = target.get();
  if (!field || !sbBtn_) return;
  sbBtn_->setY(thumbY(field->scrollV(), field->maxScrollV(), thumbLength_));
}

void scrollClass::_btnDown() {
  rt::Stage* s = stage();
  if (!s) return;
  // The travel left to the thumb: 36 lines give a length of 200, so its top may go from 22 to 222.
  // A thumb longer than the track gets 0, not a negative range.
  double room = std::max(0.0, kTrackLength - thumbLength_);
  sbBtn_->startDrag(false, rt::Rect{0, kTrackTop, 0, room});
  on(rt::Event::kEnterFrame, this, &scrollClass::_moveText);
  // Listens on the stage because the button may be released away from the thumb.
  s->on(rt::Event::kMouseUp, this, &scrollClass::_btnUp);
}

void scrollClass::_moveText() {
  rt::TextField* field = target.get();
  if (!field) return;
  // The thumb is not placed again here: moving it to the exact line position would work against
  // the drag.
  field->setScrollV(scrollForThumb(sbBtn_->y(), field->maxScrollV(), thumbLength_));
}

void scrollClass::_btnUp() {
  sbBtn_->stopDrag();
  // Left attached, this would set the text back to the thumb's place every frame.
  off(rt::Event::kEnterFrame, this, &scrollClass::_moveText);
  if (rt::Stage* s = stage()) s->off(rt::Event::kMouseUp, this, &scrollClass::_btnUp);
}

void scrollClass::_moveTextUp() {
  rt::TextField* field = target.get();
  if (!field) return;
  field->setScrollV(std::max(1, field->scrollV() - 1));
  checkBtnPos();
}

void scrollClass::_moveTextDown() {
  rt::TextField* field = target.get();
  if (!field) return;
  field->setScrollV(std::min(field->maxScrollV(), field->scrollV() + 1));
  checkBtnPos();
}

}  // namespace lectern::whiteboard
