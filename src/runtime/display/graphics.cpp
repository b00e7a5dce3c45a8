/*
 * Turns drawing calls into a list of painted paths with running bounds, and answers hit tests from
 * those same paths. Lines, curves and the figures built from them all end in segment(), which
 * appends to the current fill path, then to the current stroke path, and moves the pen. Style
 * calls and pen moves change only state: a path index of -1 makes the next segment push a new
 * path, and a cleared open flag makes it write a MoveTo at the pen first. So a style or a move
 * that no segment follows leaves nothing in the list.
 */
#include "runtime/display/graphics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "runtime/display/path_geometry.h"

namespace lectern::rt {

namespace {

bool finite(double v) {
  return std::isfinite(v);
}

// std::clamp would hand a NaN straight back, so NaN is caught first and counts as opaque;
// infinities clamp to 0 or 1.
double clampAlpha(double a) {
  return std::isnan(a) ? 1 : std::clamp(a, 0.0, 1.0);
}

// cos and sin of an angle in degrees, exact at multiples of 90 so that closed figures end
// exactly where they started.
Point unitAt(double deg) {
  double turns = deg / 90;
  if (turns == std::floor(turns)) {
    // fmod keeps the sign of its argument, so 4 is added before the second fmod to reach 0..3. For
    // -90 degrees, turns is -1, then 3, giving (0, -1), which is up with y growing downward.
    switch (static_cast<int>(std::fmod(std::fmod(turns, 4) + 4, 4))) {
      case 0:
        return {1, 0};
      case 1:
        return {0, 1};
      case 2:
        return {-1, 0};
      default:
        return {0, -1};
    }
  }
  double r = deg * std::numbers::pi / 180;
  return {std::cos(r), std::sin(r)};
}

// A degenerate segment paints a dot, except with no caps.
bool paintsNothing(Point a, Point b, const LineStyle& line) {
  return a == b && line.caps == LineCaps::None;
}

// Even-odd test: each edge that crosses the ray going right from p flips `inside`. Fill paths hold
// no closing command of their own, so a MoveTo first tests the edge that closes the subpath before
// it.
bool fillHits(const GraphicsPath& path, Point p) {
  bool inside = false;
  Point start, cur;
  auto edge = [&](Point a, Point b) {
    if (crossesRight(p, a, b)) inside = !inside;
  };
  for (const PathCommand& c : path.commands) {
    switch (c.kind) {
      case PathCommand::Kind::MoveTo:
        edge(cur, start);
        start = cur = c.to;
        break;
      case PathCommand::Kind::LineTo:
        edge(cur, c.to);
        cur = c.to;
        break;
      case PathCommand::Kind::CurveTo:
        flattenQuad(cur, c.control, c.to, edge);
        cur = c.to;
        break;
      case PathCommand::Kind::Close:
        edge(cur, start);
        cur = start;
        break;
    }
  }
  // No MoveTo follows the last subpath, so its closing edge is tested here.
  edge(cur, start);
  return inside;
}

// Compares squared distances to avoid a square root: a width of 4 gives a reach of 2 and a limit
// of 4. Unlike in a fill, a MoveTo adds no edge here, because strokes stay open unless a Close
// says otherwise.
bool strokeHits(const GraphicsPath& path, Point p) {
  double reach = path.line.halfExtent();
  double reach2 = reach * reach;
  bool hit = false;
  Point start, cur;
  auto edge = [&](Point a, Point b) {
    if (!hit && !paintsNothing(a, b, path.line) && distanceSquaredToSegment(p, a, b) <= reach2)
      hit = true;
  };
  for (const PathCommand& c : path.commands) {
    switch (c.kind) {
      case PathCommand::Kind::MoveTo:
        start = cur = c.to;
        break;
      case PathCommand::Kind::LineTo:
        edge(cur, c.to);
        cur = c.to;
        break;
      case PathCommand::Kind::CurveTo:
        // A point outside the curve's box grown by the reach cannot be near enough, so the costly
        // flattening is skipped.
        if (quadBox(cur, c.control, c.to).inflated(reach).contains(p))
          flattenQuad(cur, c.control, c.to, edge);
        cur = c.to;
        break;
      case PathCommand::Kind::Close:
        edge(cur, start);
        cur = start;
        break;
    }
    if (hit) return true;
  }
  return false;
}

}  // namespace

Graphics::Graphics(std::function<void()> onChange) : onChange_(std::move(onChange)) {}

void Graphics::changed() {
  // Counted before the callback, so a callback that reads changeCount() sees the new value.
  ++changeCount_;
  if (onChange_) onChange_();
}

// The change count is not reset but grows once more, so a renderer that compares it with an older
// value notices the clearing.
void Graphics::clear() {
  paths_.clear();
  box_ = {};
  pen_ = {};
  lineOn_ = false;
  line_ = {};
  stroke_ = -1;
  strokeOpen_ = false;
  fillOn_ = false;
  fillStyle_ = {};
  fill_ = -1;
  fillOpen_ = false;
  changed();
}

void Graphics::lineStyle(double width, std::uint32_t color, double alpha, LineCaps caps,
                         LineJoints joints, double miterLimit) {
  lineStyle(LineStyle{width, color, alpha, caps, joints, miterLimit});
}

void Graphics::lineStyle(const LineStyle& style) {
  if (!finite(style.width)) {
    noLine();
    return;
  }
  line_ = style;
  line_.width = std::max(0.0, style.width);
  line_.color &= 0xFFFFFF;
  line_.alpha = clampAlpha(style.alpha);
  if (!finite(line_.miterLimit)) line_.miterLimit = 3;
  lineOn_ = true;
  // Forces a new path, since a stroke path carries a single line style for all its segments.
  stroke_ = -1;
}

void Graphics::noLine() {
  lineOn_ = false;
  stroke_ = -1;
}

void Graphics::beginFill(std::uint32_t color, double alpha) {
  // The old fill must end before fillStyle_ changes, because endFill() may still add a closing
  // segment to it.
  if (fillOn_) endFill();
  fillOn_ = true;
  fillStyle_ = {color & 0xFFFFFF, clampAlpha(alpha)};
  fill_ = -1;
  fillOpen_ = false;
  // Lines drawn from now on lie over this fill.
  stroke_ = -1;
}

void Graphics::endFill() {
  if (!fillOn_) return;
  if (fillOpen_ && pen_ != fillStart_) {
    Point start = fillStart_;
    segment(PathCommand::Kind::LineTo, {}, start);
    // The outline that went round with the fill is joined at its start, like a figure.
    if (lineOn_ && strokeOpen_ && strokeStart_ == start && stroke_ >= 0) {
      // Joined only if this stroke subpath began where the fill did. A line style set halfway
      // round starts another subpath elsewhere, and a Close there would draw an edge back to the
      // wrong point.
      paths_[static_cast<std::size_t>(stroke_)].commands.push_back(
          {PathCommand::Kind::Close, start, {}});
      strokeOpen_ = false;
    }
  }
  fillOn_ = false;
  fill_ = -1;
  fillOpen_ = false;
}

void Graphics::moveTo(double x, double y) {
  if (!finite(x) || !finite(y)) return;
  pen_ = {x, y};
  strokeOpen_ = false;
  fillOpen_ = false;
}

void Graphics::lineTo(double x, double y) {
  if (!finite(x) || !finite(y)) return;
  segment(PathCommand::Kind::LineTo, {}, {x, y});
}

void Graphics::curveTo(double cx, double cy, double x, double y) {
  if (!finite(cx) || !finite(cy) || !finite(x) || !finite(y)) return;
  segment(PathCommand::Kind::CurveTo, {cx, cy}, {x, y});
}

// The fill path is pushed before the stroke path, so an outline begun together with its fill lies
// on top of it. Callers must pass finite coordinates, as nothing is checked here.
void Graphics::segment(PathCommand::Kind kind, Point control, Point to) {
  const Point from = pen_;
  const bool curve = kind == PathCommand::Kind::CurveTo;
  if (fillOn_) {
    if (fill_ < 0) {
      paths_.push_back({GraphicsPath::Kind::Fill, fillStyle_, {}, {}, {}});
      fill_ = static_cast<int>(paths_.size()) - 1;
    }
    // Taken after the push_back, which may move the elements; for the same reason paths are
    // remembered by index and not by pointer.
    GraphicsPath& path = paths_[static_cast<std::size_t>(fill_)];
    if (!fillOpen_) {
      path.commands.push_back({PathCommand::Kind::MoveTo, from, {}});
      fillStart_ = from;
      fillOpen_ = true;
    }
    path.commands.push_back({kind, to, control});
    Box seg = curve ? quadBox(from, control, to) : Box{};
    if (!curve) {
      seg.add(from);
      seg.add(to);
    }
    path.box.add(seg);
    box_.add(seg);
  }
  if (lineOn_) {
    if (stroke_ < 0) {
      paths_.push_back({GraphicsPath::Kind::Stroke, {}, line_, {}, {}});
      stroke_ = static_cast<int>(paths_.size()) - 1;
      strokeOpen_ = false;
    }
    GraphicsPath& path = paths_[static_cast<std::size_t>(stroke_)];
    if (!strokeOpen_) {
      path.commands.push_back({PathCommand::Kind::MoveTo, from, {}});
      strokeStart_ = from;
      strokeOpen_ = true;
    }
    path.commands.push_back({kind, to, control});
    // A curve that returns to its start through a different control point still has length, so it
    // is not degenerate.
    bool degenerate = from == to && (!curve || control == to);
    if (!(degenerate && line_.caps == LineCaps::None)) {
      Box seg = curve ? quadBox(from, control, to) : Box{};
      if (!curve) {
        seg.add(from);
        seg.add(to);
      }
      // A line from (0, 0) to (10, 0) of width 4 gets the box (-2, -2) to (12, 2).
      seg = seg.inflated(line_.halfExtent());
      path.box.add(seg);
      box_.add(seg);
    }
  }
  pen_ = to;
  if (fillOn_ || lineOn_) changed();
}

// Only the stroke needs a Close command. Clearing both flags makes the next segment start a
// subpath of its own at the pen.
void Graphics::closeFigure() {
  if (lineOn_ && strokeOpen_ && stroke_ >= 0)
    paths_[static_cast<std::size_t>(stroke_)].commands.push_back(
        {PathCommand::Kind::Close, strokeStart_, {}});
  strokeOpen_ = false;
  fillOpen_ = false;
}

// The pen must already stand at the arc's first point, since each piece starts from the pen.
void Graphics::arcTo(Point centre, double rx, double ry, double fromDeg, double sweepDeg) {
  // Quadratic pieces of at most 45 degrees: the control point sits where the end tangents
  // meet, 1 / cos(half the step) out from the centre.
  int n = std::max(1, static_cast<int>(std::ceil(std::abs(sweepDeg) / 45 - 1e-9)));
  double step = sweepDeg / n;
  // A quarter turn makes two steps of 45 degrees, with k = 1 / cos(22.5 degrees), about 1.082.
  double k = 1 / std::cos(step / 2 * std::numbers::pi / 180);
  for (int i = 0; i < n; ++i) {
    // Computed from the index and not summed up, so rounding errors do not pile up along the arc.
    double a0 = fromDeg + step * i;
    Point mid = unitAt(a0 + step / 2);
    Point end = unitAt(a0 + step);
    segment(PathCommand::Kind::CurveTo, {centre.x + rx * k * mid.x, centre.y + ry * k * mid.y},
            {centre.x + rx * end.x, centre.y + ry * end.y});
  }
}

void Graphics::drawRect(double x, double y, double width, double height) {
  if (!finite(x) || !finite(y) || !finite(width) || !finite(height)) return;
  moveTo(x, y);
  lineTo(x + width, y);
  lineTo(x + width, y + height);
  lineTo(x, y + height);
  lineTo(x, y);
  closeFigure();
}

void Graphics::drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                             double ellipseHeight) {
  // Must come before the finite check, which would reject the NaN that stands for "same as the
  // width".
  if (std::isnan(ellipseHeight)) ellipseHeight = ellipseWidth;
  if (!finite(x) || !finite(y) || !finite(width) || !finite(height) || !finite(ellipseWidth) ||
      !finite(ellipseHeight))
    return;
  // The corner arithmetic needs positive sizes: x = 10 with width -4 becomes x = 6 with width 4.
  if (width < 0) {
    x += width;
    width = -width;
  }
  if (height < 0) {
    y += height;
    height = -height;
  }
  // The ellipse sizes are diameters, hence the halving. A width of 10 with ellipseWidth 30 gives
  // rx = 5, and the straight top and bottom edges drop out.
  double rx = std::min(std::abs(ellipseWidth), width) / 2;
  double ry = std::min(std::abs(ellipseHeight), height) / 2;
  if (rx <= 0 || ry <= 0) {
    drawRect(x, y, width, height);
    return;
  }
  double right = x + width, bottom = y + height;
  moveTo(x + rx, y);
  if (width > 2 * rx) lineTo(right - rx, y);
  arcTo({right - rx, y + ry}, rx, ry, -90, 90);
  if (height > 2 * ry) lineTo(right, bottom - ry);
  arcTo({right - rx, bottom - ry}, rx, ry, 0, 90);
  if (width > 2 * rx) lineTo(x + rx, bottom);
  arcTo({x + rx, bottom - ry}, rx, ry, 90, 90);
  if (height > 2 * ry) lineTo(x, y + ry);
  arcTo({x + rx, y + ry}, rx, ry, 180, 90);
  closeFigure();
}

void Graphics::drawCircle(double x, double y, double radius) {
  drawEllipse(x - radius, y - radius, 2 * radius, 2 * radius);
}

void Graphics::drawEllipse(double x, double y, double width, double height) {
  if (!finite(x) || !finite(y) || !finite(width) || !finite(height)) return;
  double rx = width / 2, ry = height / 2;
  Point centre{x + rx, y + ry};
  moveTo(centre.x + rx, centre.y);
  // unitAt() is exact at 360 degrees, so the last piece ends on the very point moveTo() set.
  arcTo(centre, rx, ry, 0, 360);
  closeFigure();
}

bool Graphics::hitTest(Point p) const {
  // The boxes are cheap rejections before any edge is walked; with nothing painted the box is
  // empty and contains no point.
  if (!box_.contains(p)) return false;
  for (const GraphicsPath& path : paths_) {
    if (!path.box.contains(p)) continue;
    if (path.kind == GraphicsPath::Kind::Fill ? fillHits(path, p) : strokeHits(path, p))
      return true;
  }
  return false;
}

}  // namespace lectern::rt
