#include "runtime/display/path_geometry.h"

#include <algorithm>
#include <cmath>

namespace lectern::rt {

namespace {

// The curve's extreme along one axis lies where its derivative is 0: t = (p0 - c) / (p0 - 2c + p2).
void addAxisExtreme(double p0, double c, double p2, Point a, Point ctrl, Point b, Box& box) {
  double denom = p0 - 2 * c + p2;
  if (denom == 0) return;
  double t = (p0 - c) / denom;
  if (t > 0 && t < 1) box.add(quadAt(a, ctrl, b, t));
}

// Flattening tolerance in local units: the largest gap between the curve and its pieces.
constexpr double kTolerance = 0.05;
constexpr int kMaxPieces = 256;

}  // namespace

Point quadAt(Point p0, Point c, Point p2, double t) {
  double u = 1 - t;
  return {u * u * p0.x + 2 * u * t * c.x + t * t * p2.x,
          u * u * p0.y + 2 * u * t * c.y + t * t * p2.y};
}

Box quadBox(Point p0, Point c, Point p2) {
  Box box;
  box.add(p0);
  box.add(p2);
  addAxisExtreme(p0.x, c.x, p2.x, p0, c, p2, box);
  addAxisExtreme(p0.y, c.y, p2.y, p0, c, p2, box);
  return box;
}

int quadPieces(Point p0, Point c, Point p2) {
  // A quadratic strays at most |p0 - 2c + p2| / 4 from its chord; n pieces cut that by n².
  double dx = p0.x - 2 * c.x + p2.x, dy = p0.y - 2 * c.y + p2.y;
  double deviation = std::sqrt(dx * dx + dy * dy) / 4;
  if (!(deviation > kTolerance)) return 1;
  double n = std::ceil(std::sqrt(deviation / kTolerance));
  return static_cast<int>(std::min(n, static_cast<double>(kMaxPieces)));
}

double distanceSquaredToSegment(Point p, Point a, Point b) {
  double vx = b.x - a.x, vy = b.y - a.y;
  double wx = p.x - a.x, wy = p.y - a.y;
  double len2 = vx * vx + vy * vy;
  double t = len2 > 0 ? std::clamp((wx * vx + wy * vy) / len2, 0.0, 1.0) : 0.0;
  double ex = wx - t * vx, ey = wy - t * vy;
  return ex * ex + ey * ey;
}

bool crossesRight(Point p, Point a, Point b) {
  if ((a.y > p.y) == (b.y > p.y)) return false;
  double x = a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x);
  return x > p.x;
}

}  // namespace lectern::rt
