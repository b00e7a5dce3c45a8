// The stage's pointer input: picking the object under the pointer, over/out tracking, press,
// release and click, and the drag that follows every move.
#include <string>

#include "runtime/display/picking.h"
#include "runtime/display/stage.h"

namespace lectern::rt {
namespace {
// One value shared by every stage: it holds the point of the latest move, press or release on
// whichever stage had it.
Point g_lastPointer;
}

Point Stage::lastPointerPosition() {
  return g_lastPointer;
}

DisplayObject* Stage::objectAt(Point p) {
  // Falls back to the stage, so callers always get a target.
  DisplayObject* hit = pickTarget(*this, p);
  return hit ? hit : this;
}

DisplayObject* Stage::objectUnderPointer() const {
  auto o = over_.lock();
  // The object may have left the stage since it was noted; it then no longer counts as being under
  // the pointer.
  return o && o->stage() == this ? o.get() : nullptr;
}

bool Stage::handCursorShown() const {
  for (const DisplayObject* node = objectUnderPointer(); node; node = node->parent())
    if (node->handCursor()) return true;
  return false;
}

void Stage::sendPointerEvent(DisplayObject& target, std::string_view type, DisplayObject* related) {
  Event e(type, true);
  e.stageX = pointer_.x;
  e.stageY = pointer_.y;
  e.buttonDown = buttonDown_;
  e.relatedObject = related;
  target.dispatchEvent(e);
}

void Stage::updateOver(DisplayObject* now) {
  DisplayObject* old = objectUnderPointer();
  if (old == now) return;
  auto keepOld = old ? old->self() : nullptr;
  auto keepNow = now ? now->self() : nullptr;
  // Set before the events go out, so a handler that asks what is under the pointer gets the new
  // object.
  over_ = keepNow;
  if (old) sendPointerEvent(*old, Event::kMouseOut, now);
  // The out handlers may have taken the new object off the stage, so it is checked again.
  if (now && now->stage() == this) sendPointerEvent(*now, Event::kMouseOver, old);
}

void Stage::trackPointer(Point p) {
  pointer_ = p;
  g_lastPointer = p;
  drag_.follow(p);  // before any handler hears the move
}

void Stage::pointerMove(Point p) {
  // Handlers may drop the last outside reference to the stage; this one keeps it alive until the
  // call returns.
  auto keep = self();
  trackPointer(p);
  DisplayObject* target = objectAt(p);
  updateOver(target);
  if (target->stage() != this) target = this;  // a handler took it away
  sendPointerEvent(*target, Event::kMouseMove);
}

void Stage::pointerDown(Point p) {
  auto keep = self();
  trackPointer(p);
  buttonDown_ = true;
  DisplayObject* target = objectAt(p);
  updateOver(target);
  if (target->stage() != this) target = this;
  pressed_ = target->self();
  setFocus(target->acceptsFocus() ? target : nullptr);
  // Moving the focus runs handlers too, so the target is checked a second time.
  if (target->stage() != this) target = this;
  sendPointerEvent(*target, Event::kMouseDown);
}

void Stage::pointerUp(Point p) {
  auto keep = self();
  trackPointer(p);
  buttonDown_ = false;
  // The release goes to what is under the pointer now, wherever the press began.
  DisplayObject* target = objectAt(p);
  updateOver(target);
  if (target->stage() != this) target = this;
  auto pressed = pressed_.lock();
  // Cleared before any release event, so the press is used up even if a handler feeds in more
  // input.
  pressed_.reset();
  auto keepTarget = target->self();
  sendPointerEvent(*target, Event::kMouseUp);
  // A click needs press and release on the same object, still on the stage after its mouse-up
  // handlers. Press on A and release over B: B gets the mouse-up, A the release outside.
  if (pressed && pressed.get() == target && target->stage() == this)
    sendPointerEvent(*target, Event::kClick);
  else if (pressed && pressed->stage() == this)
    sendPointerEvent(*pressed, Event::kReleaseOutside);
}

void Stage::pointerCancel() {
  auto keep = self();
  // Without a held button there is nothing to cancel. Otherwise the pressed object hears a release
  // outside, and no mouse-up or click is sent.
  if (!buttonDown_) return;
  buttonDown_ = false;
  auto pressed = pressed_.lock();
  pressed_.reset();
  if (pressed && pressed->stage() == this) sendPointerEvent(*pressed, Event::kReleaseOutside);
}

void Stage::pointerLeave() {
  auto keep = self();
  // Only the over state ends here: a held button and the pressed object are kept, so the press can
  // still finish later.
  updateOver(nullptr);
  Event e(Event::kMouseLeave);
  e.stageX = pointer_.x;
  e.stageY = pointer_.y;
  dispatchEvent(e);
}

}  // namespace lectern::rt
