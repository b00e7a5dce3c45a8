#pragma once
// Colours as the renderer uses them, and colour transforms applied to colours and to images.
#include <cairo.h>

#include <cstdint>

#include "runtime/display/timeline_def.h"

namespace lectern::rt {

// A straight (not premultiplied) colour with channels in 0..1.
struct Rgba {
  double r = 0, g = 0, b = 0, a = 1;
  bool operator==(const Rgba&) const = default;
};

// 0xRRGGBB with a separate alpha in 0..1.
Rgba rgbaFromRgb(std::uint32_t rgb, double alpha = 1);

// Each channel becomes value * multiplier + offset / 255, clamped to 0..1.
Rgba transformColor(const ColorTransform& ct, const Rgba& c);

inline void setSourceColor(cairo_t* cr, const Rgba& c) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

// Applies `ct` to every pixel of an ARGB32 image surface, in place, working on straight colour.
// Fully transparent pixels paint nothing, so they stay transparent whatever the offsets say.
void applyColorTransform(cairo_surface_t* image, const ColorTransform& ct);

// True when `ct` only scales alpha (the colours pass unchanged): such transforms are drawn as
// plain opacity instead of per-pixel work.
bool isAlphaOnly(const ColorTransform& ct);

}  // namespace lectern::rt
