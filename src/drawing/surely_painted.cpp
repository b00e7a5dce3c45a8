/*
 * Walks a display subtree, combining matrices and colour transforms on the way down, and draws
 * conclusions in two opposite directions. The walk behind the two "surely" searches drops whatever
 * it can't prove, such as a masked branch, a curve or a tilted fill, so a doubt costs a claim. The
 * walk behind mayPaintWithin counts such doubts as paint, testing whole boxes where the exact
 * shape is unknown. Both start from the flat red transform and keep nothing between calls. A
 * shortcut that suits one walk would break the other's promise.
 */
#include "drawing/surely_painted.h"

#include <algorithm>
#include <cmath>

#include "runtime/display/bitmap.h"
#include "runtime/display/container.h"
#include "runtime/display/shape.h"
#include "runtime/display/simple_button.h"
#include "runtime/display/text_field.h"
#include "runtime/graphics/color.h"
#include "runtime/media/video_view.h"
#include "runtime/render/culled_stroke.h"
#include "runtime/render/device_bounds.h"
#include "runtime/render/stage_renderer.h"

namespace lectern::drawing {
namespace {

using rt::PathCommand;
using rt::Point;

// Room kept for what the rasteriser approximates: the pen's polygon (Cairo's default tolerance
// of 0.1 pixel) and coordinates rounded to 1/256 pixel.
constexpr double kPenMargin = 0.15;
// Wider than the rounding step of 1/256 (about 0.004), so an edge moved by that rounding stays on
// the proven side.
constexpr double kEdgeMargin = 0.01;

// A NaN or infinite entry would spoil the comparisons and integer conversions further on, and a
// singular matrix flattens a drawing to a line or a point.
bool usable(const rt::Matrix& m) {
  return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
         std::isfinite(m.tx) && std::isfinite(m.ty) && m.invertible();
}

// Both channels must still be full after the combined transform; a nested one that leaves red or
// alpha just below 1 takes the drawing out of the claims.
bool opaqueRed(const rt::ColorTransform& ct, std::uint32_t rgb, double alpha) {
  const rt::Rgba c = rt::transformColor(ct, rt::rgbaFromRgb(rgb, alpha));
  return c.a >= 1 && c.r >= 1;
}

// Null means the object has no vector paths of its own, which sends mayPaint on to its box test
// for bitmaps, text and video.
const rt::Graphics* drawingOf(const rt::DisplayObject& o) {
  if (const rt::Container* c = o.asContainer()) return c->drawing();
  if (const auto* shape = dynamic_cast<const rt::Shape*>(&o)) return &shape->graphics();
  return nullptr;
}

// Calls visit(graphics, toScratch, colour) for the drawings of the subtree that the painter
// draws plainly (visible, not masks, not masked, not filtered), until a visit answers true.
template <class Visit>
bool visitPlainDrawings(const rt::DisplayObject& o, const rt::Matrix& m,
                        const rt::ColorTransform& ct, bool root, Visit& visit) {
  // The root may serve as a mask or carry filters, because the test draws it without them, but a
  // mask applied to it still rules it out. Returning false here drops the whole branch and lets
  // the walk go on with its siblings.
  if (!o.visible() || (!root && o.isMask()) || o.mask()) return false;
  if ((!root && !o.filters().empty()) || !usable(m) || !rt::paintsSomething(ct)) return false;
  if (const rt::Graphics* g = drawingOf(o); g && !g->empty() && visit(*g, m, ct)) return true;
  auto node = [&](const rt::DisplayObject& child) {
    return visitPlainDrawings(child, m * child.matrix(), ct.concat(child.colorTransform()), false,
                              visit);
  };
  return anyDrawnChild(o, node);
}

// The rectangle of a fill made of one axis-aligned four-cornered figure, in scratch pixels.
std::optional<rt::Box> axisRectangle(const rt::GraphicsPath& path, const rt::Matrix& m) {
  std::vector<Point> corners;
  for (std::size_t i = 0; i < path.commands.size(); ++i) {
    const PathCommand& c = path.commands[i];
    if (c.kind == PathCommand::Kind::MoveTo && i != 0) return std::nullopt;  // a second figure
    if (c.kind == PathCommand::Kind::CurveTo) return std::nullopt;
    if (c.kind == PathCommand::Kind::Close) continue;
    const Point p = m.apply(c.to);
    // A repeated point would count as an extra corner and make a true rectangle fail the count of
    // four.
    if (!corners.empty() && p.x == corners.back().x && p.y == corners.back().y) continue;
    corners.push_back(p);
  }
  // A figure that draws its last side back to the start yields five points, the fifth equal to the
  // first.
  if (corners.size() == 5 && corners[4].x == corners[0].x && corners[4].y == corners[0].y)
    corners.pop_back();
  if (corners.size() != 4) return std::nullopt;
  // Checks that the sides alternate between constant x and constant y; `xFirst` says the first
  // side keeps x. For (0,0), (10,0), (10,5), (0,5) the first side changes x, so sides(true) fails
  // and sides(false) passes. The comparison is exact, so even a slight tilt rejects the figure.
  auto sides = [&](bool xFirst) {
    for (int k = 0; k < 4; ++k) {
      const Point& a = corners[k];
      const Point& b = corners[(k + 1) % 4];
      if ((k % 2 == 0) == xFirst ? a.x != b.x : a.y != b.y) return false;
    }
    return true;
  };
  if (!sides(true) && !sides(false)) return std::nullopt;
  rt::Box box;
  for (const Point& p : corners) box.add(p);
  return box;
}

// The smaller singular value of the matrix: the least factor by which it scales a length in any
// direction. With a = 3, d = 2 and no skew, p is 13 and det 6, so largest is sqrt((13 + 5) / 2) =
// 3 and the result 6 / 3 = 2. Pen widths are scaled by it so that an uneven stretch can't
// overstate them.
double smallestStretch(const rt::Matrix& m) {
  const double p = m.a * m.a + m.b * m.b + m.c * m.c + m.d * m.d;
  const double det = std::fabs(m.a * m.d - m.b * m.c);
  // Under an even scaling the difference is zero in theory, and rounding may push it slightly
  // negative; the max keeps the square root real.
  const double largest = std::sqrt((p + std::sqrt(std::max(0.0, p * p - 4 * det * det))) / 2);
  return largest > 0 ? det / largest : 0;
}

// Clamping t to the ends makes the points within a given distance a band with round ends. A
// segment of no length gives the distance to `a`.
double distanceToSegment(Point p, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Inside the body of segment ab (the band of half-width `half` between its ends).
bool withinBody(Point p, Point a, Point b, double half) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len = std::hypot(dx, dy);
  if (!(len > 0)) return false;
  const double along = ((p.x - a.x) * dx + (p.y - a.y) * dy) / len;
  const double across = std::fabs((p.x - a.x) * dy - (p.y - a.y) * dx) / len;
  // The ends are pulled in by the margin because nothing beyond them is sure without round caps
  // and joins.
  return along >= kEdgeMargin && along <= len - kEdgeMargin && across <= half;
}

// Calls segment(a, b) for the straight segments of a pen path drawn through m and curve(a,
// control, b) for its curves, until one answers true.
template <class Segment, class Curve>
bool forEachPiece(const rt::GraphicsPath& path, const rt::Matrix& m, Segment&& segment,
                  Curve&& curve) {
  // Both points stay in the path's own coordinates and are mapped through m at each call. After a
  // Close the pen is back at `start`, so a following line begins there.
  Point start, current;
  for (const PathCommand& c : path.commands) {
    switch (c.kind) {
      case PathCommand::Kind::MoveTo:
        start = current = c.to;
        break;
      case PathCommand::Kind::LineTo:
        if (segment(m.apply(current), m.apply(c.to))) return true;
        current = c.to;
        break;
      case PathCommand::Kind::CurveTo:
        if (curve(m.apply(current), m.apply(c.control), m.apply(c.to))) return true;
        current = c.to;
        break;
      case PathCommand::Kind::Close:
        if (segment(m.apply(current), m.apply(start))) return true;
        current = start;
        break;
    }
  }
  return false;
}

// The straight segments only: curves are flattened by the rasteriser and not looked at.
template <class Visit>
bool forEachSegment(const rt::GraphicsPath& path, const rt::Matrix& m, Visit&& visit) {
  // The curve callback answers false instead of being left out, so that the pen position still
  // moves past the curve and the next line starts at the right point.
  return forEachPiece(path, m, visit, [](Point, Point, Point) { return false; });
}

struct Finder {
  // Held by reference, so the vector must outlive the finder.
  const std::vector<rt::PixelRect>& rects;
  rt::Box reach;  // the rectangles' bounds, in scratch pixels
  std::optional<rt::PixelRect> found;

  // The pixel at p, when it lies in a rectangle and every corner passes `inside`.
  template <class Inside>
  bool tryPixel(Point p, Inside inside) {
    // Floor, not a plain cast, puts x = -0.5 in pixel -1 rather than 0.
    const int x = static_cast<int>(std::floor(p.x)), y = static_cast<int>(std::floor(p.y));
    const rt::PixelRect pixel{x, y, 1, 1};
    bool inRect = false;
    for (const rt::PixelRect& r : rects) inRect = inRect || r.contains(pixel);
    if (!inRect) return false;
    // Four corners are enough because both regions tested, the band and the band with round ends,
    // are convex: when the corners are inside, so is the whole pixel.
    for (Point corner : {Point{x * 1.0, y * 1.0}, Point{x + 1.0, y * 1.0}, Point{x * 1.0, y + 1.0},
                         Point{x + 1.0, y + 1.0}})
      if (!inside(corner)) return false;
    found = pixel;
    return true;
  }

  bool segment(Point a, Point b, double half, bool roundEnds) {
    if (a.x == b.x && a.y == b.y) return false;
    if (std::max(a.x, b.x) + half < reach.minX || std::min(a.x, b.x) - half > reach.maxX ||
        std::max(a.y, b.y) + half < reach.minY || std::min(a.y, b.y) - half > reach.maxY)
      return false;
    // Samples lie at most half a pixel apart: a segment 10 pixels long takes 20 steps and 21
    // samples. Sampling may miss a pixel that is covered, which loses a claim but makes no false
    // one.
    const int steps =
        std::max(1, static_cast<int>(std::ceil(std::hypot(b.x - a.x, b.y - a.y) * 2)));
    for (int k = 0; k <= steps; ++k) {
      const double t = static_cast<double>(k) / steps;
      const Point q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
      const bool hit =
          roundEnds ? tryPixel(q, [&](Point c) { return distanceToSegment(c, a, b) <= half; })
                    : tryPixel(q, [&](Point c) { return withinBody(c, a, b, half); });
      if (hit) return true;
    }
    return false;
  }

  bool stroke(const rt::GraphicsPath& path, const rt::Matrix& m) {
    const double half = smallestStretch(m) * path.line.width / 2 - kPenMargin;
    // Half a pixel's diagonal is about 0.707, so from 0.72 on a band at any angle covers a pixel
    // it is centred on. At a stretch of 1, a pen 2 wide gives 0.85 and passes, while 1.7 gives
    // 0.70 and fails. The negated test also turns away NaN.
    if (!(half >= 0.72)) return false;  // too thin to surely cover a whole pixel
    // Round caps and joins make the stroke the union of discs along it; otherwise only the
    // band along each segment is sure.
    const bool roundEnds =
        path.line.caps == rt::LineCaps::Round && path.line.joints == rt::LineJoints::Round;
    return forEachSegment(path, m,
                          [&](Point a, Point b) { return segment(a, b, half, roundEnds); });
  }
};

bool meets(const rt::Box& box, const rt::PixelRect& area) {
  return !box.empty() && !rt::pixelsAround(box).intersect(area).empty();
}

// Whether segment ab meets `box` (clipping the segment to the box's four sides in turn).
bool segmentMeets(Point a, Point b, const rt::Box& box) {
  // Coordinates that can't be compared count as a meeting, since the answer "no" has to be
  // certain.
  if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y))
    return true;
  // t0 and t1 bound the part still inside. For a segment from (0,5) to (10,5) and a box with x
  // from 4 to 6 and y from 0 to 10, the left side raises t0 to 0.4, the right lowers t1 to 0.6,
  // and the level segment passes both y tests through p == 0.
  double t0 = 0, t1 = 1;
  // Keeps the part of the segment where p * t <= q.
  auto keep = [&](double p, double q) {
    if (p == 0) return q >= 0;
    const double r = q / p;
    if (p < 0) {
      if (r > t1) return false;
      t0 = std::max(t0, r);
    } else {
      if (r < t0) return false;
      t1 = std::min(t1, r);
    }
    return true;
  };
  const double dx = b.x - a.x, dy = b.y - a.y;
  return keep(-dx, a.x - box.minX) && keep(dx, box.maxX - a.x) && keep(-dy, a.y - box.minY) &&
         keep(dy, box.maxY - a.y);
}

// Whether a pen path drawn through m can change a pixel of `area`: some segment of it (a curve by
// the box of its end and control points) comes within the pen's reach of the area.
bool penMayReach(const rt::GraphicsPath& path, const rt::Matrix& m, const rt::PixelRect& area) {
  const double reach = rt::strokeDeviceReach(m, path.line);
  // Negated so that a NaN reach also counts as "may reach".
  if (!(reach >= 0)) return true;
  const rt::Box grown(area.x - reach, area.y - reach, area.right() + reach, area.bottom() + reach);
  return forEachPiece(
      path, m, [&](Point a, Point b) { return segmentMeets(a, b, grown); },
      [&](Point a, Point control, Point b) {
        // A quadratic curve stays within the hull of its three points, so their box can be too
        // large but not too small.
        rt::Box hull;
        for (Point p : {a, control, b}) hull.add(p);
        return !(hull.minX > grown.maxX || hull.maxX < grown.minX || hull.minY > grown.maxY ||
                 hull.maxY < grown.minY);
      });
}

bool mayPaint(const rt::DisplayObject& o, const rt::Matrix& m, const rt::ColorTransform& ct,
              bool root, double filterScale, const rt::PixelRect& area) {
  if (!o.visible() || (!root && o.isMask()) || !rt::paintsSomething(ct)) return false;
  if (!usable(m)) return false;
  // The exact outcome of a mask or filter isn't worked out; the box of the whole subtree stands
  // for it, and the children need no visit of their own.
  if (o.mask() || (!root && !o.filters().empty()))
    return meets(rt::subtreeDeviceBox(o, m, filterScale, !root), area);
  if (const rt::Graphics* g = drawingOf(o)) {
    for (const rt::GraphicsPath& p : g->paths()) {
      if (p.commands.empty()) continue;
      if (p.kind == rt::GraphicsPath::Kind::Fill) {
        // The fill's box is tested, not its outline, so a hollow or slanted figure may be reported
        // for an area it leaves alone.
        if (meets(m.applyBox(p.box), area)) return true;
      } else if (penMayReach(p, m, area)) {
        return true;
      }
    }
  } else if (dynamic_cast<const rt::Bitmap*>(&o) || dynamic_cast<const rt::TextField*>(&o) ||
             dynamic_cast<const rt::VideoView*>(&o)) {
    if (meets(rt::ownDeviceBox(o, m, filterScale), area)) return true;
  }
  auto node = [&](const rt::DisplayObject& child) {
    return mayPaint(child, m * child.matrix(), ct.concat(child.colorTransform()), false,
                    filterScale, area);
  };
  return anyDrawnChild(o, node);
}

}  // namespace

std::vector<rt::PixelRect> surelyFilledRects(const rt::DisplayObject& object,
                                             const rt::Matrix& toScratch,
                                             const rt::PixelRect& limit) {
  std::vector<rt::PixelRect> rects;
  // Whole pixels only, a hair inside the edges.
  auto add = [&](const rt::Box& box) {
    // Rounds inwards: a box from 10 to 20 gives left = ceil(10.01) = 11 and right = floor(19.99) =
    // 19, so pixels 11 to 18. Clamping while still in doubles keeps huge coordinates out of the
    // integer conversion below.
    const double left = std::max(std::ceil(box.minX + kEdgeMargin), 0.0);
    const double top = std::max(std::ceil(box.minY + kEdgeMargin), 0.0);
    const double right = std::min(std::floor(box.maxX - kEdgeMargin), 1.0 * limit.right());
    const double bottom = std::min(std::floor(box.maxY - kEdgeMargin), 1.0 * limit.bottom());
    if (!(right > left && bottom > top)) return;
    const rt::PixelRect r =
        rt::PixelRect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                      static_cast<int>(bottom - top)}
            .intersect(limit);
    if (!r.empty()) rects.push_back(r);
  };
  auto visit = [&](const rt::Graphics& g, const rt::Matrix& m, const rt::ColorTransform& ct) {
    for (const rt::GraphicsPath& p : g.paths()) {
      if (p.kind == rt::GraphicsPath::Kind::Fill) {
        if (!opaqueRed(ct, p.fill.color, p.fill.alpha)) continue;
        if (const auto box = axisRectangle(p, m)) add(*box);
      } else if (p.line.width > 0 && opaqueRed(ct, p.line.color, p.line.alpha)) {
        // The body of each side that runs straight across or down (an outline's).
        const double half = smallestStretch(m) * p.line.width / 2 - kPenMargin;
        // A band narrower than one pixel (twice 0.5) can't hold a whole one.
        if (!(half >= 0.5)) continue;
        forEachSegment(p, m, [&](Point a, Point b) {
          if (a.x == b.x && a.y != b.y)
            add({a.x - half, std::min(a.y, b.y), a.x + half, std::max(a.y, b.y)});
          else if (a.y == b.y && a.x != b.x)
            add({std::min(a.x, b.x), a.y - half, std::max(a.x, b.x), a.y + half});
          // False keeps the walk going, here and at the end of the visit, so that every rectangle
          // is gathered; they may overlap.
          return false;
        });
      }
    }
    return false;
  };
  visitPlainDrawings(object, toScratch, flatRed(), true, visit);
  return rects;
}

std::optional<rt::PixelRect> pixelSurelyStroked(const rt::DisplayObject& object,
                                                const rt::Matrix& toScratch,
                                                const std::vector<rt::PixelRect>& rects) {
  if (rects.empty()) return std::nullopt;
  Finder finder{rects, {}, std::nullopt};
  // The union of the rectangles lets the finder dismiss distant segments before sampling them.
  for (const rt::PixelRect& r : rects) finder.reach.add(rt::Box(r.x, r.y, r.right(), r.bottom()));
  auto visit = [&](const rt::Graphics& g, const rt::Matrix& m, const rt::ColorTransform& ct) {
    for (const rt::GraphicsPath& p : g.paths()) {
      if (p.kind != rt::GraphicsPath::Kind::Stroke || p.line.width <= 0 ||
          !opaqueRed(ct, p.line.color, p.line.alpha))
        continue;
      if (finder.stroke(p, m)) return true;
    }
    return false;
  };
  visitPlainDrawings(object, toScratch, flatRed(), true, visit);
  return finder.found;
}

bool mayPaintWithin(const rt::DisplayObject& object, const rt::Matrix& toScratch,
                    const rt::PixelRect& area) {
  if (area.empty()) return false;
  // The filter scale is taken once from the outermost matrix and handed down unchanged, unlike the
  // matrix and colours.
  return mayPaint(object, toScratch, flatRed(), true, rt::deviceScale(toScratch), area);
}

// The offsets do the work: with unit multipliers, red 40 becomes 295 and is limited to 255, while
// green 200 becomes -55 and is limited to 0.
rt::ColorTransform flatRed() {
  rt::ColorTransform ct;
  ct.redOffset = 255;
  ct.greenOffset = -255;
  ct.blueOffset = -255;
  ct.alphaOffset = 255;
  return ct;
}

}  // namespace lectern::drawing
