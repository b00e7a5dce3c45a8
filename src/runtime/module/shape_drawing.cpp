/*
 * Replays the parts of a shape, in order, as Graphics calls. For each part drawShape sets or
 * clears the line style, opens the fill if there is one, issues the geometry and closes the fill
 * again. Paths go through drawPath, which tracks the pen itself because a cubic is cut into
 * quadratics from its start point, and a path command carries only control and end points.
 */
#include "runtime/module/shape_drawing.h"

#include "runtime/display/graphics.h"

namespace lectern::rt {
namespace {

using module::PathCommand;
using module::ShapePart;

struct P {
  double x, y;
};
P lerp(P a, P b, double t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// Each of kPieces equal parts of the cubic becomes one quadratic whose control point is the
// average of the two that continue the part's end tangents; at this count the error stays well
// under a pixel for art-sized curves.
constexpr int kPieces = 4;

void cubicTo(Graphics& g, P p0, P c1, P c2, P p3) {
  P a = p0, b = c1, c = c2, d = p3;
  // t runs 1/4, 1/3, 1/2, 1, which cuts equal parts of the original curve: a third of the
  // remaining three quarters is again a quarter, and the last round takes all that is left.
  for (int i = kPieces; i >= 1; --i) {
    // Split the remaining curve at 1/i: the first part is the next piece.
    double t = 1.0 / i;
    P ab = lerp(a, b, t), bc = lerp(b, c, t), cd = lerp(c, d, t);
    P abc = lerp(ab, bc, t), bcd = lerp(bc, cd, t), m = lerp(abc, bcd, t);
    P q0 = a, q1 = ab, q2 = abc, q3 = m;  // the piece as a cubic
    // On one axis, a piece 0, 2, 4, 6 gives (3 * (2 + 4) - 0 - 6) / 4 = 3, the middle of a
    // straight run.
    P control = {(3 * (q1.x + q2.x) - q0.x - q3.x) / 4, (3 * (q1.y + q2.y) - q0.y - q3.y) / 4};
    g.curveTo(control.x, control.y, q3.x, q3.y);
    // The rest of the curve is m, bcd, cd and the unchanged end point d.
    a = m, b = bcd, c = cd;
  }
}

rt::LineCaps capsOf(module::LineCaps c) {
  switch (c) {
    case module::LineCaps::Square:
      return rt::LineCaps::Square;
    case module::LineCaps::None:
      return rt::LineCaps::None;
    case module::LineCaps::Round:
      break;
  }
  return rt::LineCaps::Round;
}

rt::LineJoints jointsOf(module::LineJoints j) {
  switch (j) {
    case module::LineJoints::Miter:
      return rt::LineJoints::Miter;
    case module::LineJoints::Bevel:
      return rt::LineJoints::Bevel;
    case module::LineJoints::Round:
      break;
  }
  return rt::LineJoints::Round;
}

void drawPath(const std::vector<PathCommand>& path, Graphics& g) {
  P pen{0, 0}, start{0, 0};
  for (const auto& c : path) {
    switch (c.op) {
      case PathCommand::Op::Move:
        g.moveTo(c.x, c.y);
        pen = start = {c.x, c.y};
        break;
      case PathCommand::Op::Line:
        g.lineTo(c.x, c.y);
        pen = {c.x, c.y};
        break;
      case PathCommand::Op::Quad:
        g.curveTo(c.x1, c.y1, c.x, c.y);
        pen = {c.x, c.y};
        break;
      case PathCommand::Op::Cubic:
        cubicTo(g, pen, {c.x1, c.y1}, {c.x2, c.y2}, {c.x, c.y});
        pen = {c.x, c.y};
        break;
      case PathCommand::Op::Close:
        g.lineTo(start.x, start.y);
        g.moveTo(start.x, start.y);
        // A segment that follows a close without a move begins at the subpath's start, so a cubic
        // there must be cut from that point.
        pen = start;
        break;
    }
  }
}

}  // namespace

void drawShape(const module::ShapeDesc& shape, Graphics& g) {
  for (const ShapePart& part : shape.parts) {
    if (part.stroke) {
      const auto& s = *part.stroke;
      g.lineStyle(s.width, s.color.rgb, s.color.alpha, capsOf(s.caps), jointsOf(s.joints),
                  s.miterLimit);
    } else {
      // Called for each part without a stroke, so that no part depends on the line style of the
      // one before.
      g.noLine();
    }
    if (part.fill) g.beginFill(part.fill->rgb, part.fill->alpha);
    switch (part.geometry) {
      case ShapePart::Geometry::Rect:
        // One radius above zero is enough for a round rect. The call gets full corner widths and
        // heights, so a radius of 5 is passed as 10.
        if (part.radiusX > 0 || part.radiusY > 0)
          g.drawRoundRect(part.x, part.y, part.width, part.height, 2 * part.radiusX,
                          2 * part.radiusY);
        else
          g.drawRect(part.x, part.y, part.width, part.height);
        break;
      case ShapePart::Geometry::Ellipse:
        g.drawEllipse(part.x, part.y, part.width, part.height);
        break;
      case ShapePart::Geometry::Path:
        drawPath(part.path, g);
        break;
    }
    if (part.fill) g.endFill();
  }
}

}  // namespace lectern::rt
