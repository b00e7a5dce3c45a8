// The clock of the drawing on a picture: a pressed hand points at the pointer at every
// displayed frame until the next release on the page.
#include <cmath>
#include <numbers>

#include "answer_draw/draw_main.h"
#include "content/content_page.h"
#include "runtime/display/event.h"

namespace lectern::answer_draw {

using rt::Event;

void DrawMain::setUpClock() {
  if (!child("hourArrow")) return;
  for (const char* name : {"hourArrow", "minArrow"}) {
    auto hand = child(name);
    if (!hand) continue;
    hand->setHandCursor(true);
    hand->on(Event::kMouseDown, this, &DrawMain::onArrowDown);
  }
}

void DrawMain::onArrowDown(Event& e) {
  rt::DisplayObject* hand = e.currentTarget();
  if (!hand) return;
  nowArrow_ = hand->self();
  nowThis_.on(Event::kEnterFrame, this, &DrawMain::changeAngle);
  nowThis_.on(Event::kMouseUp, this, &DrawMain::onArrowUp);
}

void DrawMain::onArrowUp() {
  nowThis_.off(Event::kEnterFrame, this, &DrawMain::changeAngle);
  nowThis_.off(Event::kMouseUp, this, &DrawMain::onArrowUp);
}

void DrawMain::changeAngle() {
  if (!nowArrow_ || !nowArrow_->parent()) return;
  const rt::Point p = nowArrow_->parent()->pointer();
  const double dx = std::trunc(p.x - nowArrow_->x());
  const double dy = std::trunc(p.y - nowArrow_->y());
  nowArrow_->setRotation(std::atan2(dy, dx) * 180 / std::numbers::pi + 90);
}

}  // namespace lectern::answer_draw
