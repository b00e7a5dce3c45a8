#include "games/tween/property_tween.h"

#include <algorithm>

#include "runtime/core/loop.h"
#include "runtime/display/display_object.h"
#include "runtime/display/event.h"

namespace lectern::games {

namespace {
constexpr const char* kStepKey = "PropertyTween::step";

double towards(double from, const std::optional<double>& to, double t) {
  return to ? from + (*to - from) * t : from;
}
}  // namespace

std::shared_ptr<PropertyTween> PropertyTween::start(
    const std::shared_ptr<rt::DisplayObject>& object, double seconds, Targets to,
    std::function<void()> onStep, std::function<void()> onEnd) {
  auto tween = std::make_shared<PropertyTween>(Key{}, object, seconds, to, std::move(onStep),
                                               std::move(onEnd));
  if (object) {
    // The listener keeps the tween alive while it runs; the tween keeps its object weakly.
    object->on(rt::Event::kEnterFrame, tween.get(), kStepKey,
               [tween](rt::Event&) { tween->step(); });
  }
  return tween;
}

PropertyTween::PropertyTween(Key, const std::shared_ptr<rt::DisplayObject>& object, double seconds,
                             Targets to, std::function<void()> onStep, std::function<void()> onEnd)
    : object_(object),
      durationMs_(std::max(seconds, 0.0) * 1000),
      to_(to),
      onStep_(std::move(onStep)),
      onEnd_(std::move(onEnd)),
      startMs_(rt::Loop::current().now()) {
  if (object) from_ = {object->x(), object->y(), object->scaleX(), object->scaleY()};
}

void PropertyTween::pause() {
  if (!finished_ && !pausedAt_) pausedAt_ = rt::Loop::current().now();
}

void PropertyTween::resume() {
  if (!pausedAt_) return;
  startMs_ += rt::Loop::current().now() - *pausedAt_;
  pausedAt_.reset();
}

void PropertyTween::step() {
  if (finished_ || pausedAt_) return;
  std::shared_ptr<rt::DisplayObject> object = object_.lock();
  if (!object) return;
  const double elapsed = rt::Loop::current().now() - startMs_;
  const double t = durationMs_ > 0 ? std::min(elapsed / durationMs_, 1.0) : 1.0;
  object->setX(towards(from_.x, to_.x, t));
  object->setY(towards(from_.y, to_.y, t));
  object->setScaleX(towards(from_.scaleX, to_.scaleX, t));
  object->setScaleY(towards(from_.scaleY, to_.scaleY, t));
  // Keeps this tween alive through its callbacks, which may drop the last other reference.
  std::shared_ptr<PropertyTween> self = shared_from_this();
  if (onStep_) onStep_();
  if (t < 1) return;
  finished_ = true;
  object->off(rt::Event::kEnterFrame, this, kStepKey);
  if (onEnd_) onEnd_();
}

}  // namespace lectern::games
