#pragma once
// Points, rectangles and 2D affine matrices in the display tree's conventions: y grows downward,
// angles in degrees clockwise, a matrix maps (x, y) to (a x + c y + tx, b x + d y + ty).
#include <algorithm>
#include <cmath>
#include <numbers>

namespace lectern::rt {

struct Point {
  double x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

struct Rect {
  double x = 0, y = 0, width = 0, height = 0;

  double left() const { return x; }
  double top() const { return y; }
  double right() const { return x + width; }
  double bottom() const { return y + height; }
  bool isEmpty() const { return width <= 0 || height <= 0; }
  bool contains(Point p) const { return p.x >= x && p.x <= right() && p.y >= y && p.y <= bottom(); }
  // Touching edges count as overlap, as the book's overlap tests expect.
  bool intersects(const Rect& o) const {
    return o.x <= right() && x <= o.right() && o.y <= bottom() && y <= o.bottom();
  }
  bool operator==(const Rect&) const = default;
};

// A growing box that starts empty (unlike Rect, where an empty value still has a position).
struct Box {
  double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;

  // Constructors (not an aggregate), so that add({x, y}) always means a point.
  Box() = default;
  Box(double x0, double y0, double x1, double y1) : minX(x0), minY(y0), maxX(x1), maxY(y1) {}

  bool empty() const { return minX > maxX; }
  void add(Point p) {
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
  }
  void add(const Box& o) {
    if (o.empty()) return;
    add(Point{o.minX, o.minY});
    add(Point{o.maxX, o.maxY});
  }
  Box inflated(double by) const {
    if (empty()) return *this;
    return {minX - by, minY - by, maxX + by, maxY + by};
  }
  bool contains(Point p) const { return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY; }
  // The box as a rectangle; an empty box is 0,0,0,0.
  Rect rect() const { return empty() ? Rect{} : Rect{minX, minY, maxX - minX, maxY - minY}; }
};

struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
  // Scale, then rotate (degrees), then translate: the transform of a display object.
  static Matrix compose(double x, double y, double scaleX, double scaleY, double rotationDeg);

  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // This matrix applied after `inner`: (this * inner)(p) = this(inner(p)).
  Matrix operator*(const Matrix& inner) const;
  // The inverse; a singular matrix (zero scale) inverts to one that maps everything to a
  // point far away, so nothing hits it.
  Matrix inverted() const;
  bool invertible() const { return a * d - b * c != 0; }
  // The bounding box of `box` after this transform.
  Box applyBox(const Box& box) const;
  bool operator==(const Matrix&) const = default;
};

inline Matrix Matrix::compose(double x, double y, double sx, double sy, double rotationDeg) {
  if (rotationDeg == 0) return {sx, 0, 0, sy, x, y};
  double r = rotationDeg * std::numbers::pi / 180.0;
  double cs = std::cos(r), sn = std::sin(r);
  return {sx * cs, sx * sn, -sy * sn, sy * cs, x, y};
}

inline Matrix Matrix::operator*(const Matrix& m) const {
  return {a * m.a + c * m.b, b * m.a + d * m.b,        a * m.c + c * m.d,
          b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
}

inline Matrix Matrix::inverted() const {
  double det = a * d - b * c;
  if (det == 0) return {0, 0, 0, 0, INFINITY, INFINITY};
  return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

inline Box Matrix::applyBox(const Box& box) const {
  Box out;
  if (box.empty()) return out;
  out.add(apply(Point{box.minX, box.minY}));
  out.add(apply(Point{box.maxX, box.minY}));
  out.add(apply(Point{box.minX, box.maxY}));
  out.add(apply(Point{box.maxX, box.maxY}));
  return out;
}

}  // namespace lectern::rt
