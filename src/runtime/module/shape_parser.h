#pragma once
// The geometry and style attributes of <shape> and its <draw> parts.
#include "runtime/module/module_desc.h"
#include "runtime/module/xml_element.h"

namespace lectern::rt::module {

struct ShapeStyle {
  std::optional<Rgb> fill = Rgb{};  // black, as in SVG
  std::optional<StrokeStyle> stroke;
};

// Reads fill, stroke, strokeWidth, caps, joints and miterLimit over `style`.
void readShapeStyle(Element& e, ShapeStyle& style);

// Reads one of rect (with radius), ellipse, circle or d into `part`, styled by `style`.
// Returns false when the element carries no geometry (not reported: the caller decides).
bool readShapeGeometry(Element& e, const ShapeStyle& style, ShapePart& part);

}  // namespace lectern::rt::module
