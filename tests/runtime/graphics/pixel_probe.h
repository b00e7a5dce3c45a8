#pragma once
// Small helpers for render tests: read straight ARGB pixels of an image surface, count pixels
// that pass a test, and make test pictures.
#include <cairo.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "runtime/graphics/cairo_ptr.h"
#include "runtime/graphics/pixels.h"

namespace lectern::rt::test {

inline std::uint32_t pixelAt(cairo_surface_t* s, int x, int y) {
  cairo_surface_flush(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  auto* row =
      reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
  return unpremultiply(row[x]);
}

// True when each channel of `got` is within `tolerance` of `want`.
inline bool near(std::uint32_t got, std::uint32_t want, int tolerance = 3) {
  for (int shift = 0; shift < 32; shift += 8) {
    int a = static_cast<int>((got >> shift) & 0xFF), b = static_cast<int>((want >> shift) & 0xFF);
    if (std::abs(a - b) > tolerance) return false;
  }
  return true;
}

inline std::string hex(std::uint32_t v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%08X", v);
  return buf;
}

inline int countPixels(cairo_surface_t* s, const std::function<bool(std::uint32_t)>& test) {
  int n = 0;
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) n += test(pixelAt(s, x, y)) ? 1 : 0;
  return n;
}

// PNG bytes of a w x h image filled with one straight ARGB colour.
inline std::vector<std::uint8_t> pngBytes(int w, int h, std::uint32_t argb) {
  SurfacePtr s = makeImageSurface(w, h);
  {
    ContextPtr cr = makeContext(s.get());
    cairo_set_source_rgba(cr.get(), redOf(argb) / 255.0, greenOf(argb) / 255.0,
                          blueOf(argb) / 255.0, alphaOf(argb) / 255.0);
    cairo_paint(cr.get());
  }
  std::vector<std::uint8_t> out;
  cairo_surface_write_to_png_stream(
      s.get(),
      [](void* closure, const unsigned char* data, unsigned int length) {
        auto* v = static_cast<std::vector<std::uint8_t>*>(closure);
        v->insert(v->end(), data, data + length);
        return CAIRO_STATUS_SUCCESS;
      },
      &out);
  return out;
}

}  // namespace lectern::rt::test
