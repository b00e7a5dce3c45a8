#pragma once
// Exact-fit scaling: the nominal stage stretched over the whole window in both directions (the
// aspect ratio is not kept), and window pixels mapped back to stage units.
#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "runtime/display/geometry.h"
#include "runtime/graphics/pixel_rect.h"

namespace lectern::rt {

struct ExactFit {
  double stageWidth = 1, stageHeight = 1;
  double windowWidth = 1, windowHeight = 1;

  double scaleX() const { return stageWidth > 0 ? windowWidth / stageWidth : 1; }
  double scaleY() const { return stageHeight > 0 ? windowHeight / stageHeight : 1; }

  // A window pixel position (its top-left corner is 0,0) in stage units.
  double toStageX(double windowX) const { return windowX / scaleX(); }
  double toStageY(double windowY) const { return windowY / scaleY(); }

  // The matrix from stage units to window pixels.
  cairo_matrix_t stageToWindow() const {
    cairo_matrix_t m;
    cairo_matrix_init_scale(&m, scaleX(), scaleY());
    return m;
  }

  // The window pixels that a stage rectangle covers, at least one each way (a caret is thin).
  PixelRect toWindow(const Rect& r) const {
    const int left = static_cast<int>(std::floor(r.x * scaleX()));
    const int top = static_cast<int>(std::floor(r.y * scaleY()));
    const int right = static_cast<int>(std::ceil(r.right() * scaleX()));
    const int bottom = static_cast<int>(std::ceil(r.bottom() * scaleY()));
    return {left, top, std::max(1, right - left), std::max(1, bottom - top)};
  }
};

}  // namespace lectern::rt
