#include "drawing/board/limit_test.h"

#include "runtime/core/format.h"
#include "runtime/core/log.h"
#include "runtime/display/container.h"
#include "runtime/display/display_object.h"

namespace lectern::drawing::board {

namespace {

bool less(const rt::DisplayObject& o, const char* a, const char* b) {
  if (!o.hasProp("endX") || !o.hasProp("endY")) return false;
  return o.prop(a).number() < o.prop(b).number();
}

int cut(double v) {
  return static_cast<int>(v);
}

// Where the object's drawing started, in its container's space: at the container's origin
// unscaled that is the object's position; on a board that stands elsewhere the shape tool places
// the shape at the press's page position and draws it from the press in the shape's own space.
rt::Point anchorOf(const rt::DisplayObject& o) {
  if (!o.hasProp("startX") || !o.hasProp("startY")) return {o.x(), o.y()};
  return o.matrix().apply({o.prop("startX").number(), o.prop("startY").number()});
}

}  // namespace

LimitRect limitBoxOf(const rt::DisplayObject& o, const rt::DisplayObject* space) {
  const rt::Point at = anchorOf(o);
  const double x = at.x, y = at.y, w = o.width(), h = o.height();
  const std::string kind = o.prop("objkind").text();
  const bool leftward = less(o, "endX", "startX");
  const bool upward = less(o, "endY", "startY");
  rt::Box box;
  if (kind == "graphS") {
    box.add({leftward ? x - w : x, upward ? y - h : y});
    box.add({leftward ? x : x + w, upward ? y : y + h});
  } else if (kind == "graphT") {
    if (upward) rt::log("T REVERSE");
    box.add({x - w / 2, upward ? y - h : y});
    box.add({x + w / 2, upward ? y : y + h});
  } else {
    box.add({x - w / 2, y - h / 2});
    box.add({x + w / 2, y + h / 2});
  }
  const rt::Container* container = o.parent();
  if (space && container && space != container)
    box = (space->concatenatedMatrix().inverted() * container->concatenatedMatrix()).applyBox(box);
  return {cut(box.minY), cut(box.maxY), cut(box.minX), cut(box.maxX)};
}

bool outsideLimits(const LimitRect& box, const LimitRect& limits) {
  const bool up = box.top < limits.top;
  const bool down = box.bottom > limits.bottom;
  const bool left = box.left < limits.left;
  const bool right = box.right > limits.right;
  rt::log("up:" + rt::formatBool(up));
  rt::log("buttom" + rt::formatBool(down));
  rt::log("left" + rt::formatBool(left));
  rt::log("right" + rt::formatBool(right));
  return up || down || left || right;
}

}  // namespace lectern::drawing::board
