#pragma once
// The board's shape objects: a clip named "immage" + a millisecond time with the outline layer
// `penMc` under the fill layer `contentMc`, and the properties `objkind` ("graph" + kind),
// `penColor`, `penAlpha`, `fillColor`, `fillAlpha`, `startX`, `startY` and, after the first move
// of its drawing, `endX`, `endY` (all points in the object's own space). Each redraw clears both
// layers and draws the one closed path again: the outline 3 wide, the fill over it.
#include <memory>
#include <string>
#include <string_view>

#include "runtime/display/movie_clip.h"

namespace lectern::drawing::board {

inline constexpr double kOutlineWidth = 3;  // also the eraser rectangle's
inline constexpr int kSides = 5;
inline constexpr double kStarApex = 0.4;
// The fixed turn of the pentagon and the star: one corner stands almost straight up.
inline constexpr double kCornerTurn = 0.943488;

// A new, empty shape object with its two layers, `objkind` "graph" and its name; the layers
// take no presses, so a press on the drawing reaches the object itself.
std::shared_ptr<rt::MovieClip> newGraphF(double nowMs);

// The `objkind` suffix of a kind ("square" "S", "polygon" "P", "triangl" "T", "circle" "C",
// "star" "Star"), and the frame of the shape button's icon for it (1 to 5); "" and 1 otherwise.
std::string kindSuffix(std::string_view drawStr);
int iconFrame(std::string_view drawStr);

// Redraw both layers from the object's start and end points (nothing without an end point).
void forSquare(rt::MovieClip& obj);
void forTriangl(rt::MovieClip& obj);
void forCircle(rt::MovieClip& obj);
void forPolygon(rt::MovieClip& obj);
void forStar(rt::MovieClip& obj);
// The routine of the kind; an unknown kind draws nothing.
void drawShapeOf(rt::MovieClip& obj, std::string_view drawStr);

}  // namespace lectern::drawing::board
