/*
 * Moves one object with the pointer by storing an offset in the parent's space and reapplying it
 * on each follow(). start() ends any earlier drag, hooks into the owner scope and places the
 * object at once. The object and scope are held weakly, so a drag keeps neither alive.
 */
#include "runtime/display/drag.h"

#include <algorithm>

#include "runtime/display/container.h"
#include "runtime/display/display_object.h"

namespace lectern::rt {

Drag::~Drag() {
  stop();
}

void Drag::start(DisplayObject& object, Point pointer, bool lockCenter, std::optional<Rect> limits,
                 std::shared_ptr<Scope> scope) {
  stop();
  object_ = object.self();
  limits_ = limits;
  offset_ = {};
  if (!lockCenter) {
    Point inParent = object.parent() ? object.parent()->globalToLocal(pointer) : pointer;
    // With the object at x 100 and the pointer at 130 the offset is -30, so a pointer at 150 puts
    // the object at 120.
    offset_ = {object.x() - inParent.x, object.y() - inParent.y};
  }
  ++serial_;
  if (scope) {
    scope_ = scope;
    std::weak_ptr<char> life = life_;
    token_ = scope->onEnd([this, life, serial = serial_] {
      // The life token covers a Drag already destroyed, the serial a drag already replaced by a
      // newer one.
      if (!life.expired() && serial_ == serial) {
        token_ = 0;  // the scope has dropped it already
        scope_.reset();
        stop();
      }
    });
  }
  follow(pointer);
}

void Drag::stop() {
  if (auto scope = scope_.lock()) scope->forget(token_);
  scope_.reset();
  token_ = 0;
  object_.reset();
}

DisplayObject* Drag::object() const {
  return object_.lock().get();
}

Point Drag::target(const DisplayObject& object, Point pointer) const {
  Point p = object.parent() ? object.parent()->globalToLocal(pointer) : pointer;
  p = {p.x + offset_.x, p.y + offset_.y};
  if (limits_) {
    const Rect& r = *limits_;
    // Sorting the edges handles negative sizes: x 100 with width -40 allows 60 to 100.
    double left = std::min(r.x, r.x + r.width), right = std::max(r.x, r.x + r.width);
    double top = std::min(r.y, r.y + r.height), bottom = std::max(r.y, r.y + r.height);
    // max/min rather than clamp: a NaN limit must not be undefined behaviour.
    p.x = std::max(left, std::min(right, p.x));
    p.y = std::max(top, std::min(bottom, p.y));
  }
  return p;
}

void Drag::follow(Point pointer) {
  auto object = object_.lock();
  if (!object) return;
  if (!object->stage()) {
    stop();
    return;
  }
  Point p = target(*object, pointer);
  object->setPosition(p.x, p.y);
}

}  // namespace lectern::rt
