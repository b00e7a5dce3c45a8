#pragma once
// Geometry of straight and quadratic segments, shared by vector bounds and hit testing: exact
// boxes of quadratic curves, their flattening into straight pieces, the distance from a point
// to a segment and the even-odd crossing count of a closed edge list.
#include "runtime/display/geometry.h"

namespace lectern::rt {

// The exact box of the quadratic curve p0 -> p2 with control c (its extremes, not its control
// polygon).
Box quadBox(Point p0, Point c, Point p2);

// The point at parameter t of that curve.
Point quadAt(Point p0, Point c, Point p2, double t);

// How many straight pieces approximate the curve within a small fraction of a unit.
int quadPieces(Point p0, Point c, Point p2);

// Calls fn(a, b) for each straight piece of the curve, in order.
template <class Fn>
void flattenQuad(Point p0, Point c, Point p2, Fn&& fn) {
  int n = quadPieces(p0, c, p2);
  Point prev = p0;
  for (int i = 1; i <= n; ++i) {
    Point next = i == n ? p2 : quadAt(p0, c, p2, static_cast<double>(i) / n);
    fn(prev, next);
    prev = next;
  }
}

// Squared distance from p to the segment a-b (to a itself when a == b).
double distanceSquaredToSegment(Point p, Point a, Point b);

// Does a ray from p towards +x cross the edge a-b? (Half-open in y, so a vertex shared by two
// edges counts once.)
bool crossesRight(Point p, Point a, Point b);

}  // namespace lectern::rt
