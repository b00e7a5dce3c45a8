/*
 * Integer rectangles with half-open sides: right() and bottom() are the first column and row past
 * the covered pixels, so rectangles that merely share an edge do not intersect.
 */
#pragma once
// A rectangle of whole pixels.
#include <algorithm>

namespace lectern::rt {

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;

  bool empty() const { return width <= 0 || height <= 0; }
  int right() const { return x + width; }
  int bottom() const { return y + height; }
  // Compares fields, so two empty rectangles with different fields are unequal; intersect returns
  // {} for every empty overlap.
  bool operator==(const PixelRect&) const = default;

  PixelRect intersect(const PixelRect& o) const {
    int l = std::max(x, o.x), t = std::max(y, o.y);
    int r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    if (r <= l || b <= t) return {};
    return {l, t, r - l, b - t};
  }
  // The smallest rectangle around both; an empty side is ignored.
  PixelRect unite(const PixelRect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    int l = std::min(x, o.x), t = std::min(y, o.y);
    return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
  }
  bool intersects(const PixelRect& o) const { return !intersect(o).empty(); }
  bool contains(const PixelRect& o) const {
    // An empty rectangle is contained in nothing.
    return !o.empty() && o.x >= x && o.y >= y && o.right() <= right() && o.bottom() <= bottom();
  }
  // Widened before multiplying, so 100000 x 100000 does not overflow int.
  long long area() const { return empty() ? 0 : static_cast<long long>(width) * height; }
};

}  // namespace lectern::rt
