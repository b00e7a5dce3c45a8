#pragma once
// The drop-shadow filter: the object's alpha, blurred, tinted and offset, drawn under (or, as an
// inner shadow, inside) the object.
#include <cairo.h>

#include <cstdint>

#include "runtime/graphics/pixel_rect.h"

namespace lectern::rt {

struct ShadowParams {
  std::uint32_t color = 0x000000;  // 0xRRGGBB
  double alpha = 1;                // 0..1
  double distance = 4;             // offset in pixels along `angle`
  double angle = 45;               // degrees, clockwise from the positive x axis
  double blurX = 4, blurY = 4;     // box widths in pixels
  double strength = 1;             // alpha multiplier of the blurred shape, clamped to 1
  int quality = 1;                 // blur passes
  bool inner = false;              // shadow inside the object's shape
  bool knockout = false;           // the object itself is cut out of the result
  bool hideObject = false;         // only the shadow is drawn
};

// How far the shadow reaches beyond the object's own pixels on each side (offset and blur),
// at `scale` device pixels per unit.
struct ShadowReach {
  int left = 0, top = 0, right = 0, bottom = 0;
};
ShadowReach shadowReach(const ShadowParams& p, double scale);

// Draws `content` (an ARGB32 image of the object alone, its pixel (0,0) at device point
// (x, y) of cr) together with its shadow. `content` must already carry a transparent margin of
// shadowReach() on each side. Distances and blur are multiplied by `scale` (device pixels per
// unit). cr's matrix is ignored: drawing is in device pixels.
void paintWithDropShadow(cairo_t* cr, cairo_surface_t* content, int x, int y, const ShadowParams& p,
                         double scale);

}  // namespace lectern::rt
