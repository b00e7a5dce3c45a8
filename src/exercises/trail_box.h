#pragma once
// The box that holds `mc_drag`'s origin on the trail pages: x 254.15 to 668.45, y 85 to 525.8
// in page coordinates (an area at (209.15, 25) of 504.3 by 560.8, less 45 at the sides and 60
// at the top and bottom).
#include "runtime/display/geometry.h"

namespace lectern::exercises {

inline constexpr rt::Rect kTrailDragBox{254.15, 85, 414.3, 440.8};

}  // namespace lectern::exercises
