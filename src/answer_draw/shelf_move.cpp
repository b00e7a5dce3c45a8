/*
 * Moves one object vertically by listening to its frame event and computing y from the elapsed
 * time.
 */
#include "answer_draw/shelf_move.h"

#include <algorithm>
#include <utility>

#include "runtime/core/loop.h"
#include "runtime/display/event.h"

namespace lectern::answer_draw {

void ShelfMove::start(std::shared_ptr<rt::DisplayObject> object, double targetY) {
  cancel();
  if (!object || !rt::Loop::hasCurrent()) return;
  object_ = std::move(object);
  fromY_ = object_->y();
  toY_ = targetY;
  startMs_ = rt::Loop::current().now();
  object_->on(rt::Event::kEnterFrame, this, &ShelfMove::onFrame);
}

void ShelfMove::cancel() {
  if (!object_) return;
  // Unregistered while object_ is still held, as the listener sits on that object.
  object_->off(rt::Event::kEnterFrame, this, &ShelfMove::onFrame);
  object_ = nullptr;
}

void ShelfMove::onFrame() {
  if (!object_) return;
  // From y 100 to 300, 250 ms gives t = 0.25 and y = 150; the clamp makes a late frame land
  // exactly on the target.
  const double t = std::clamp((rt::Loop::current().now() - startMs_) / kDurationMs, 0.0, 1.0);
  object_->setY(fromY_ + (toY_ - fromY_) * t);
  if (t >= 1) cancel();
}

}  // namespace lectern::answer_draw
