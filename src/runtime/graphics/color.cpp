/*
 * Applies multiply-and-offset colour transforms to single colours in floating point and to whole
 * images through four 256-entry tables. Offsets are in 0..255 units in both paths. Image pixels
 * are premultiplied, so applyColorTransform takes each back to straight colour, looks up its
 * channels and premultiplies the result.
 */
#include "runtime/graphics/color.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "runtime/graphics/pixels.h"

namespace lectern::rt {
namespace {

double clamp01(double v) {
  return std::clamp(v, 0.0, 1.0);
}

// Channel look-up table for value * multiplier + offset, both in 0..255 units.
std::array<std::uint8_t, 256> channelTable(double multiplier, double offset) {
  std::array<std::uint8_t, 256> t{};
  for (int v = 0; v < 256; ++v) {
    // The clamp must come before the cast, which is undefined for values out of range. Multiplier
    // 0.5 and offset 10 turn 255 into 137.5, stored as 138.
    double out = std::round(v * multiplier + offset);
    t[static_cast<std::size_t>(v)] = static_cast<std::uint8_t>(std::clamp(out, 0.0, 255.0));
  }
  return t;
}

}  // namespace

Rgba rgbaFromRgb(std::uint32_t rgb, double alpha) {
  return Rgba{redOf(rgb) / 255.0, greenOf(rgb) / 255.0, blueOf(rgb) / 255.0, clamp01(alpha)};
}

Rgba transformColor(const ColorTransform& ct, const Rgba& c) {
  return Rgba{clamp01(c.r * ct.redMultiplier + ct.redOffset / 255.0),
              clamp01(c.g * ct.greenMultiplier + ct.greenOffset / 255.0),
              clamp01(c.b * ct.blueMultiplier + ct.blueOffset / 255.0),
              clamp01(c.a * ct.alphaMultiplier + ct.alphaOffset / 255.0)};
}

// alphaMultiplier is left out of the test, so the identity passes too; an alpha offset fails,
// since plain opacity can't add alpha.
bool isAlphaOnly(const ColorTransform& ct) {
  return ct.redMultiplier == 1 && ct.greenMultiplier == 1 && ct.blueMultiplier == 1 &&
         ct.redOffset == 0 && ct.greenOffset == 0 && ct.blueOffset == 0 && ct.alphaOffset == 0;
}

void applyColorTransform(cairo_surface_t* image, const ColorTransform& ct) {
  if (ct.isIdentity() || cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) return;
  cairo_surface_flush(image);
  // Built once per call, so the transform's own arithmetic runs 1024 times whatever the image
  // size.
  const auto red = channelTable(ct.redMultiplier, ct.redOffset);
  const auto green = channelTable(ct.greenMultiplier, ct.greenOffset);
  const auto blue = channelTable(ct.blueMultiplier, ct.blueOffset);
  const auto alpha = channelTable(ct.alphaMultiplier, ct.alphaOffset);
  unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  const int w = cairo_image_surface_get_width(image);
  const int h = cairo_image_surface_get_height(image);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      std::uint32_t word = row[x];
      if (alphaOf(word) == 0) continue;
      std::uint32_t s = unpremultiply(word);
      row[x] = premultiply(
          packArgb(alpha[alphaOf(s)], red[redOf(s)], green[greenOf(s)], blue[blueOf(s)]));
    }
  }
  cairo_surface_mark_dirty(image);
}

}  // namespace lectern::rt
