#pragma once
// Exact-fit scaling: the nominal stage stretched over the whole window in both directions (the
// aspect ratio is not kept), and window pixels mapped back to stage units.
#include <cairo.h>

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
};

}  // namespace lectern::rt
