/*
 * Turns the attributes of a shape element into a ShapeStyle and a ShapePart. readShapeStyle
 * changes only what the element names, so a style passed in acts as the inherited one;
 * readShapeGeometry copies the style into the part, so the style must be complete by then.
 * Problems are reported through the Element and reading goes on, so a true result means that
 * geometry was given, not that it was valid.
 */
#include "runtime/module/shape_parser.h"

#include "runtime/module/path_data.h"

namespace lectern::rt::module {
namespace {
constexpr double kCoord = 1e6;

// A colour, or "none" which clears it.
void readPaint(Element& e, const char* name, bool& set, std::optional<Rgb>& out) {
  // An absent attribute leaves `set` false and `out` untouched. Both "none" and a malformed colour
  // end with `set` true and `out` empty, the latter after a report.
  set = false;
  if (!e.has(name)) return;
  set = true;
  if (e.node().attribute(name).as_string() == std::string_view("none")) {
    // Read only to mark the attribute as known; Element::finish() would otherwise report it.
    e.text(name);
    out.reset();
    return;
  }
  out = e.color(name);
}
}  // namespace

void readShapeStyle(Element& e, ShapeStyle& style) {
  bool set = false;
  std::optional<Rgb> paint;
  readPaint(e, "fill", set, paint);
  if (set) style.fill = paint;
  readPaint(e, "stroke", set, paint);
  if (set) {
    if (paint) {
      // A new colour keeps the width, caps, joints and miter limit of an inherited stroke.
      StrokeStyle s = style.stroke.value_or(StrokeStyle{});
      s.color = *paint;
      style.stroke = s;
    } else {
      style.stroke.reset();
    }
  }
  // All four are read before the stroke is checked, which marks them as known in either case.
  auto width = e.number("strokeWidth", 0, 1000);
  auto caps = e.choice("caps", {"round", "square", "none"});
  auto joints = e.choice("joints", {"round", "miter", "bevel"});
  auto miter = e.number("miterLimit", 1, 100);
  if (!style.stroke) {
    if (width || caps || joints || miter) e.error("stroke details without a stroke colour");
    return;
  }
  if (width) style.stroke->width = *width;
  // choice() returns a position in its word list, so the lists above must keep the order of the
  // enumerators.
  if (caps) style.stroke->caps = static_cast<LineCaps>(*caps);
  if (joints) style.stroke->joints = static_cast<LineJoints>(*joints);
  if (miter) style.stroke->miterLimit = *miter;
}

bool readShapeGeometry(Element& e, const ShapeStyle& style, ShapePart& part) {
  part.line = e.line();
  part.fill = style.fill;
  part.stroke = style.stroke;
  int given = e.has("rect") + e.has("ellipse") + e.has("circle") + e.has("d");
  if (given == 0) {
    if (e.has("radius")) e.error("radius belongs to a rect");
    e.text("radius");
    return false;
  }
  if (given > 1) e.error("give one of rect, ellipse, circle or d per element");
  auto nonNegative = [&](double v, const char* what) {
    if (v < 0) e.error(std::string(what) + " must not be negative");
  };
  if (auto r = e.numbers("rect", 4)) {
    part.geometry = ShapePart::Geometry::Rect;
    part.x = (*r)[0], part.y = (*r)[1], part.width = (*r)[2], part.height = (*r)[3];
    nonNegative(part.width, "rect width");
    nonNegative(part.height, "rect height");
    if (e.has("radius")) {
      auto rad = e.numbers("radius", 0);
      // A count of 0 accepts a list of any length but never an empty one, so [0] and back() exist.
      // "5" gives radii 5 and 5, "5 3" gives 5 and 3.
      if (rad && (rad->size() > 2 || (*rad)[0] < 0 || rad->back() < 0)) {
        e.error("radius: one or two numbers, not negative");
      } else if (rad) {
        part.radiusX = (*rad)[0];
        part.radiusY = rad->back();
      }
    }
  } else if (e.has("radius")) {
    e.text("radius");
    e.error("radius belongs to a rect");
  }
  if (auto el = e.numbers("ellipse", 4)) {
    part.geometry = ShapePart::Geometry::Ellipse;
    double rx = (*el)[2], ry = (*el)[3];
    nonNegative(rx, "ellipse radius");
    nonNegative(ry, "ellipse radius");
    // Centre and radii become a bounding box: "50 40 20 10" gives x 30, y 30, width 40, height 20.
    part.x = (*el)[0] - rx, part.y = (*el)[1] - ry, part.width = 2 * rx, part.height = 2 * ry;
  }
  if (auto c = e.numbers("circle", 3)) {
    part.geometry = ShapePart::Geometry::Ellipse;
    double r = (*c)[2];
    nonNegative(r, "circle radius");
    part.x = (*c)[0] - r, part.y = (*c)[1] - r, part.width = part.height = 2 * r;
  }
  if (auto d = e.text("d")) {
    part.geometry = ShapePart::Geometry::Path;
    std::string why;
    if (!parsePathData(*d, part.path, why)) e.error("d: " + why);
  }
  for (double v : {part.x, part.y, part.width, part.height})
    if (v < -kCoord || v > kCoord) {
      e.error("shape coordinates lie beyond +-1000000");
      break;
    }
  return true;
}

}  // namespace lectern::rt::module
