#include "drawing/board/limit_test.h"

#include "runtime/core/format.h"
#include "runtime/core/log.h"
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

}  // namespace

LimitRect limitBoxOf(const rt::DisplayObject& o) {
  const double x = o.x(), y = o.y(), w = o.width(), h = o.height();
  const std::string kind = o.prop("objkind").text();
  const bool leftward = less(o, "endX", "startX");
  const bool upward = less(o, "endY", "startY");
  if (kind == "graphS") {
    return {cut(upward ? y - h : y), cut(upward ? y : y + h), cut(leftward ? x - w : x),
            cut(leftward ? x : x + w)};
  }
  if (kind == "graphT") {
    if (upward) rt::log("T REVERSE");
    return {cut(upward ? y - h : y), cut(upward ? y : y + h), cut(x - w / 2), cut(x + w / 2)};
  }
  return {cut(y - h / 2), cut(y + h / 2), cut(x - w / 2), cut(x + w / 2)};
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
