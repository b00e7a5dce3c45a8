/*
 * Switches a button between its looks as pointer events reach it. The handlers registered in the
 * constructor keep the press flag and pass the wanted look to show(), and shownLook() turns that
 * state into the object to draw and measure. The hit look stays apart from this and only answers
 * contentHit().
 */
#include "runtime/display/simple_button.h"

namespace lectern::rt {

SimpleButton::SimpleButton(std::shared_ptr<DisplayObject> up, std::shared_ptr<DisplayObject> over,
                           std::shared_ptr<DisplayObject> down, std::shared_ptr<DisplayObject> hit)
    : up_(std::move(up)), over_(std::move(over)), down_(std::move(down)), hit_(std::move(hit)) {
  setHandCursor(true);
  on(Event::kMouseOver, this, &SimpleButton::onOver);
  on(Event::kMouseOut, this, &SimpleButton::onOut);
  on(Event::kMouseDown, this, &SimpleButton::onDown);
  on(Event::kMouseUp, this, &SimpleButton::onUp);
  on(Event::kReleaseOutside, this, &SimpleButton::onReleasedElsewhere);
  // Leaving the stage ends a press as well, so a button put back later starts in its up look.
  on(Event::kRemovedFromStage, this, &SimpleButton::onReleasedElsewhere);
}

const std::shared_ptr<DisplayObject>& SimpleButton::shownLook() const {
  switch (look_) {
    case Look::Over:
      return over_;
    case Look::Down:
      return down_;
    case Look::Up:
      break;
  }
  return up_;
}

void SimpleButton::setLook(std::shared_ptr<DisplayObject>& slot,
                           std::shared_ptr<DisplayObject> look) {
  if (look == slot) return;
  slot = std::move(look);
  markChanged();
}

void SimpleButton::setUpLook(std::shared_ptr<DisplayObject> look) {
  setLook(up_, std::move(look));
}
void SimpleButton::setOverLook(std::shared_ptr<DisplayObject> look) {
  setLook(over_, std::move(look));
}
void SimpleButton::setDownLook(std::shared_ptr<DisplayObject> look) {
  setLook(down_, std::move(look));
}
// The hit look is never drawn: changing it changes what can be pressed, not the picture.
void SimpleButton::setHitLook(std::shared_ptr<DisplayObject> look) {
  hit_ = std::move(look);
}

void SimpleButton::show(Look look) {
  if (look == look_) return;
  const DisplayObject* before = shownLook().get();
  look_ = look;
  // Objects are compared, not states: if up and over share one object, moving between them marks
  // no change.
  if (shownLook().get() != before) markChanged();
}

Box SimpleButton::contentBox() const {
  const auto& shown = shownLook();
  // The look's own matrix is applied, which puts the box in the button's coordinates.
  return shown ? shown->paintedBox(shown->matrix()) : Box{};
}

bool SimpleButton::contentHit(Point local) const {
  // The inverse matrix takes the point into the hit look's space: with that look moved right by
  // 10, (12, 5) is tested as (2, 5).
  return hit_ && hit_->paintedAt(hit_->matrix().inverted().apply(local));
}

void SimpleButton::onOver(Event& e) {
  // Leaving the button keeps pressed_, so coming back with the button still held shows the down
  // look again.
  show(pressed_ && e.buttonDown ? Look::Down : Look::Over);
}

void SimpleButton::onOut() {
  show(Look::Up);
}

void SimpleButton::onDown() {
  pressed_ = true;
  show(Look::Down);
}

void SimpleButton::onUp() {
  pressed_ = false;
  show(Look::Over);
}

void SimpleButton::onReleasedElsewhere() {
  pressed_ = false;
  show(Look::Up);
}

}  // namespace lectern::rt
