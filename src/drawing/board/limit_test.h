#pragma once
// The limit test of the board's objects: an object's box, worked out from its position, its
// size in its container and how it was drawn, must lie within the drawing area's rectangle
// (edges on the limit are inside).
#include <string>

namespace lectern::rt {
class DisplayObject;
}

namespace lectern::drawing::board {

struct LimitRect {
  int top = 0, bottom = 0, left = 0, right = 0;
};

// The box the test judges, each edge cut toward zero. A rectangle ("graphS") runs from its start
// corner towards its end corner, a triangle ("graphT") is centred on its apex and runs from it
// towards its base (logging "T REVERSE" when drawn upward), everything else is centred on its
// position. A shape counts as drawn leftward / upward when its end point lies left of / above its
// start point; without an end point, rightward and downward.
LimitRect limitBoxOf(const rt::DisplayObject& object);

// Logs "up:", "buttom", "left" and "right" each followed by whether that edge is out; true when
// any of them is.
bool outsideLimits(const LimitRect& box, const LimitRect& limits);

}  // namespace lectern::drawing::board
