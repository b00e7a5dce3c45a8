/*
 * Turns a retained drawing into Cairo calls, one path at a time in list order, so later elements
 * paint over earlier ones. For each path the source colour is set first, then the outline is laid
 * down through the current matrix, then it is filled or stroked, which also uses the outline up.
 * Cairo's state is saved around the whole loop, so the caller's colour, fill rule and line
 * settings survive.
 */
#include "runtime/render/graphics_painter.h"

#include <algorithm>
#include <cmath>

#include "runtime/graphics/color.h"
#include "runtime/render/culled_stroke.h"

namespace lectern::rt {
namespace {

// Replaces cr's current path. `last` follows the pen because a quadratic needs its start point:
// from x 0 through control 30 to 60, the cubic's control points lie at 20 and 40.
void addPath(cairo_t* cr, const std::vector<PathCommand>& commands) {
  cairo_new_path(cr);
  Point last;
  for (const PathCommand& c : commands) {
    switch (c.kind) {
      case PathCommand::Kind::MoveTo:
        cairo_move_to(cr, c.to.x, c.to.y);
        break;
      case PathCommand::Kind::LineTo:
        cairo_line_to(cr, c.to.x, c.to.y);
        break;
      case PathCommand::Kind::CurveTo: {
        // The quadratic as the cubic with control points 2/3 of the way to its control point.
        const double c1x = last.x + 2.0 / 3.0 * (c.control.x - last.x);
        const double c1y = last.y + 2.0 / 3.0 * (c.control.y - last.y);
        const double c2x = c.to.x + 2.0 / 3.0 * (c.control.x - c.to.x);
        const double c2y = c.to.y + 2.0 / 3.0 * (c.control.y - c.to.y);
        cairo_curve_to(cr, c1x, c1y, c2x, c2y, c.to.x, c.to.y);
        break;
      }
      case PathCommand::Kind::Close:
        cairo_close_path(cr);
        break;
    }
    last = c.to;
  }
}

cairo_line_cap_t capOf(LineCaps caps) {
  switch (caps) {
    case LineCaps::None:
      return CAIRO_LINE_CAP_BUTT;
    case LineCaps::Square:
      return CAIRO_LINE_CAP_SQUARE;
    case LineCaps::Round:
      break;
  }
  return CAIRO_LINE_CAP_ROUND;
}

cairo_line_join_t joinOf(LineJoints joints) {
  switch (joints) {
    case LineJoints::Miter:
      return CAIRO_LINE_JOIN_MITER;
    case LineJoints::Bevel:
      return CAIRO_LINE_JOIN_BEVEL;
    case LineJoints::Round:
      break;
  }
  return CAIRO_LINE_JOIN_ROUND;
}

// Coverage ignores the colour transform as well, so a faded element still counts in full.
void setColour(cairo_t* cr, std::uint32_t rgb, double alpha, const ColorTransform& ct,
               bool coverageOnly) {
  if (coverageOnly) {
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    return;
  }
  setSourceColor(cr, transformColor(ct, rgbaFromRgb(rgb, alpha)));
}

// Strokes the path already in cr with the source already set. The miter limit is held to at least
// 1, the same floor strokeOverhang uses for the bounds.
void stroke(cairo_t* cr, const LineStyle& line) {
  cairo_set_line_cap(cr, capOf(line.caps));
  cairo_set_line_join(cr, joinOf(line.joints));
  cairo_set_miter_limit(cr, std::max(1.0, line.miterLimit));
  if (line.width > 0) {
    cairo_set_line_width(cr, line.width);
    cairo_stroke(cr);
    return;
  }
  // A hairline is one device pixel wide at any scale.
  cairo_save(cr);
  // Cairo stores path points in device space when they are added, so resetting the matrix now
  // changes the pen's width and not the outline.
  cairo_identity_matrix(cr);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace

void paintGraphics(cairo_t* cr, const Graphics& g, const ColorTransform& color, bool coverageOnly,
                   bool cullStrokes) {
  if (g.empty()) return;
  cairo_save(cr);
  for (const GraphicsPath& p : g.paths()) {
    if (p.commands.empty()) continue;
    if (p.kind == GraphicsPath::Kind::Fill) {
      // A fill with no alpha can still show when the transform adds a positive alpha offset, so
      // both are tested before skipping.
      if (!coverageOnly && p.fill.alpha <= 0 && color.alphaOffset <= 0) continue;
      setColour(cr, p.fill.color, p.fill.alpha, color, coverageOnly);
      addPath(cr, p.commands);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      cairo_fill(cr);
    } else {
      if (!coverageOnly && p.line.alpha <= 0 && color.alphaOffset <= 0) continue;
      setColour(cr, p.line.color, p.line.alpha, color, coverageOnly);
      if (cullStrokes) {
        // The matrix and the clip's rows are read from cr here because culling is decided in
        // device space. The stroke's device reach is passed along so that segments outside the
        // rows whose width still touches them are kept.
        const Matrix m = currentMatrix(cr);
        const auto [top, bottom] = clipRows(cr);
        addPath(cr, cullStrokeToRows(p.commands, m, top, bottom, strokeDeviceReach(m, p.line)));
      } else
        addPath(cr, p.commands);
      stroke(cr, p.line);
    }
  }
  cairo_restore(cr);
}

}  // namespace lectern::rt
