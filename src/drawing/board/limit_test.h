#pragma once
// The limit test of the board's objects: an object's box, worked out from where its drawing
// started, its size in its container and how it was drawn, must lie within the drawing area's
// rectangle (edges on the limit are inside). The box is brought into the drawing area's own
// coordinate space first, so the board may stand anywhere on the page, scaled or not.
#include <string>

namespace lectern::rt {
class DisplayObject;
}

namespace lectern::drawing::board {

struct LimitRect {
  int top = 0, bottom = 0, left = 0, right = 0;
};

// The box the test judges, in `space`'s coordinates (null or the object's container: the
// container's own), each edge cut toward zero. The box stands on the object's anchor: a shape's
// start point (`startX`, `startY` in its own space), anything else's registration point. A
// rectangle ("graphS") runs from the anchor towards its end corner, a triangle ("graphT") is
// centred on its apex and runs from it towards its base (logging "T REVERSE" when drawn upward),
// everything else is centred on the anchor. A shape counts as drawn leftward / upward when its
// end point lies left of / above its start point; without an end point, rightward and downward.
LimitRect limitBoxOf(const rt::DisplayObject& object, const rt::DisplayObject* space = nullptr);

// Logs "up:", "buttom", "left" and "right" each followed by whether that edge is out; true when
// any of them is.
bool outsideLimits(const LimitRect& box, const LimitRect& limits);

}  // namespace lectern::drawing::board
