#pragma once
// Box blur of an image surface (ARGB32 or A8), in place. Repeated passes approach a Gaussian:
// one pass is the low quality of a blur filter, three the high one.
#include <cairo.h>

namespace lectern::rt {

// `blurX` and `blurY` are the widths of the box in pixels (values up to 1 leave that direction
// alone); pixels beyond the surface count as transparent. The caller pads the surface by
// blurPadding() on each side so that nothing is cut.
void boxBlur(cairo_surface_t* image, double blurX, double blurY, int passes);

// How far (in pixels) a blur of that width and number of passes spreads beyond the source.
int blurPadding(double blur, int passes);

}  // namespace lectern::rt
