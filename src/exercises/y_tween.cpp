/*
 * Moves an object's y towards a target by a repeating timer that computes each position from the
 * time elapsed, so late ticks do not lengthen the move.
 */
#include "exercises/y_tween.h"

#include <algorithm>

#include "runtime/core/scope.h"
#include "runtime/display/display_object.h"

namespace lectern::exercises {

namespace {
constexpr double kStepMs = 1000.0 / 60;
}

void YTween::start(const std::shared_ptr<rt::DisplayObject>& object, double toY, double seconds) {
  cancel();
  if (!object) return;
  object_ = object;
  fromY_ = object->y();
  toY_ = toY;
  rt::Loop& loop = rt::Loop::current();
  startMs_ = loop.now();
  durationMs_ = seconds * 1000;
  timer_ = loop.every(
      kStepMs, [this] { step(); }, object->ownerScope().get());
}

void YTween::step() {
  auto object = object_.lock();
  // Only a weak reference is held, so the tween never keeps its object alive.
  if (!object) return cancel();
  // A zero or negative duration finishes on the first step and avoids dividing by it.
  const double t = durationMs_ <= 0
                       ? 1
                       : std::clamp((rt::Loop::current().now() - startMs_) / durationMs_, 0.0, 1.0);
  // From 0 to 100, half the time gives 75; the last step sets the target itself, free of rounding.
  object->setY(t >= 1 ? toY_ : fromY_ + (toY_ - fromY_) * ease(t));
  if (t >= 1) cancel();
}

void YTween::cancel() {
  // The destructor also comes here, possibly when no loop exists any more.
  if (timer_ && rt::Loop::hasCurrent()) rt::Loop::current().cancel(timer_);
  timer_ = 0;
}

bool YTween::running() const {
  return timer_ != 0;
}

}  // namespace lectern::exercises
