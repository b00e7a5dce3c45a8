#pragma once
// Paints a shape's retained drawing with Cairo: fills (even-odd), strokes with their width, caps,
// joints and miter limit, quadratic curves; colours through a colour transform.
#include <cairo.h>

#include "runtime/display/graphics.h"
#include "runtime/display/timeline_def.h"

namespace lectern::rt {

// Paints `g` through cr's current matrix and clip. With `coverageOnly` every element paints
// opaque black whatever its colour and alpha (a mask counts where art is, not how it looks).
// With `cullStrokes` the segments of a stroke that cannot reach the clip's rows are left out
// (the pixels there can differ by a rounding step).
void paintGraphics(cairo_t* cr, const Graphics& g, const ColorTransform& color,
                   bool coverageOnly = false, bool cullStrokes = false);

}  // namespace lectern::rt
