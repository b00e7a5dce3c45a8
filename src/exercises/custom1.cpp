/*
 * Lets one clip be dragged by a chain of handlers: init arms the press, the press arms the release
 * and starts the drag, and the release undoes both.
 */
#include "exercises/custom1.h"

#include "content/content_page.h"
#include "content/controller_registry.h"
#include "exercises/exercise_kit.h"
#include "exercises/trail_box.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"

namespace lectern::exercises {

LECTERN_ACTIVITY_CONTROLLER("Custom1", Custom1);

using rt::Event;

void Custom1::init() {
  rt::log("客製化功能1");
  drag_ = nowThis_.childByName("mc_drag");
  if (!drag_) return;
  drag_->on(Event::kMouseDown, this, &Custom1::onDragDown);
  makePressable(*drag_);
}

void Custom1::onDragDown(Event&) {
  drag_->on(Event::kMouseUp, this, &Custom1::onDragUp);
  drag_->startDrag(true, kTrailDragBox);
}

void Custom1::onDragUp(Event&) {
  drag_->off(Event::kMouseUp, this, &Custom1::onDragUp);
  drag_->stopDrag();
}

void Custom1::exit() {
  if (!drag_) return;
  drag_->off(Event::kMouseDown, this, &Custom1::onDragDown);
  // The page may close in mid-drag, so the release handler and the drag itself are ended here too.
  drag_->off(Event::kMouseUp, this, &Custom1::onDragUp);
  drag_->stopDrag();
}

}  // namespace lectern::exercises
