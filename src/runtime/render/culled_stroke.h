#pragma once
// The part of a stroke that can paint on some rows of pixels. A long pen stroke costs Cairo its
// whole length wherever it is drawn; on a band of rows only the runs of segments whose pen
// comes near those rows matter. Each run is stroked from its own start, so the caps that appear
// where a run is cut lie as far from the rows as the segments left out. Only rows, never
// columns, are cut to: the rasteriser works a row of pixels as a whole, and an edge anywhere
// in the row can change how the row's pixels are rounded. Closed figures are never cut.
#include <cairo.h>

#include <utility>
#include <vector>

#include "runtime/display/graphics.h"

namespace lectern::rt {

// The commands of `path` (a stroke drawn through `toDevice`) that can paint on the device rows
// from `top` to `bottom`, or all of them when none can be left out. `reach` (device pixels) is
// how far from a segment the pen can change a pixel.
std::vector<PathCommand> cullStrokeToRows(const std::vector<PathCommand>& path,
                                          const Matrix& toDevice, double top, double bottom,
                                          double reach);
// That reach for a stroke of `line` drawn through `toDevice`: half the width grown for square
// caps and miter joins, and two pixels for the pen's polygon and the pixel a touching edge
// still changes. Negative for a matrix too degenerate to tell.
double strokeDeviceReach(const Matrix& toDevice, const LineStyle& line);

// Whether any segment of `path` can paint inside `area` (both in the path's own units), with
// `reach` also in those units (negative: always).
bool strokeReaches(const std::vector<PathCommand>& path, const Box& area, double reach);
double strokeReach(const Matrix& toDevice, const LineStyle& line);

// The box in the space that `toDevice` maps from around a box of device pixels.
Box boxBefore(const Matrix& toDevice, const Box& device);

// cr's current matrix in our terms, and the device rows its clip lets through.
Matrix currentMatrix(cairo_t* cr);
std::pair<double, double> clipRows(cairo_t* cr);

}  // namespace lectern::rt
