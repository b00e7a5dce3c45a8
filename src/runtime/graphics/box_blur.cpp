/*
 * Replaces each sample with a box average, one direction at a time. A running sum gains the sample
 * entering the window and loses the one leaving, so the cost per pixel hardly depends on the
 * radius. boxBlur turns widths into radii, wraps the surface's memory in a Plane and runs rows,
 * then columns, for each pass on the output of the one before. Both directions write in place, so
 * each copies its input first.
 */
#include "runtime/graphics/box_blur.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace lectern::rt {
namespace {

// Half the width rounded down, so the window is always odd: 4 and 5 both give r = 2 and 5 samples,
// and a width below 2 gives 0, no blur.
int boxRadius(double blur) {
  return blur <= 1 ? 0 : static_cast<int>(std::floor(blur / 2));
}

// One pass along rows: every sample becomes the mean of the 2r+1 samples around it in its own
// channel. `step` is the distance between neighbouring samples of one channel.
struct Plane {
  std::uint8_t* data;
  int width, height, stride, channels;
};

void blurRows(const Plane& p, int r) {
  const int window = 2 * r + 1;
  // Fixed-point 1 / window with 32 fraction bits, to avoid a division per sample; the 1u << 31
  // added later rounds to nearest. For r = 1 it is 1431655765, and a sum of 765 gives 255.
  const std::uint64_t scale = (std::uint64_t{1} << 32) / static_cast<std::uint64_t>(window);
  std::vector<std::uint8_t> src(static_cast<std::size_t>(p.width));
  for (int y = 0; y < p.height; ++y) {
    std::uint8_t* row = p.data + static_cast<std::ptrdiff_t>(y) * p.stride;
    for (int c = 0; c < p.channels; ++c) {
      for (int x = 0; x < p.width; ++x) src[static_cast<std::size_t>(x)] = row[x * p.channels + c];
      auto at = [&](int x) -> std::uint32_t {
        return x < 0 || x >= p.width ? 0u : src[static_cast<std::size_t>(x)];
      };
      std::uint32_t sum = 0;
      for (int k = -r; k <= r; ++k) sum += at(k);
      for (int x = 0; x < p.width; ++x) {
        row[x * p.channels + c] = static_cast<std::uint8_t>((sum * scale + (1u << 31)) >> 32);
        // Slides the window to x + 1: with r = 1 at x = 0, sample 2 enters and sample -1, counted
        // as 0, leaves.
        sum += at(x + r + 1);
        sum -= at(x - r);
      }
    }
  }
}

void blurColumns(const Plane& p, int r) {
  const int window = 2 * r + 1;
  const std::uint64_t scale = (std::uint64_t{1} << 32) / static_cast<std::uint64_t>(window);
  const int rowBytes = p.width * p.channels;
  std::vector<std::uint8_t> src(static_cast<std::size_t>(rowBytes) * p.height);
  for (int y = 0; y < p.height; ++y) {
    std::copy_n(p.data + static_cast<std::ptrdiff_t>(y) * p.stride, rowBytes,
                src.begin() + static_cast<std::ptrdiff_t>(y) * rowBytes);
  }
  auto rowAt = [&](int y) -> const std::uint8_t* {
    return y < 0 || y >= p.height ? nullptr
                                  : src.data() + static_cast<std::ptrdiff_t>(y) * rowBytes;
  };
  std::vector<std::uint32_t> sums(static_cast<std::size_t>(rowBytes), 0);
  // Rows above the image would add nothing, so the first window starts at row 0; it stops early in
  // a short image.
  for (int k = 0; k <= r && k < p.height; ++k) {
    const std::uint8_t* s = rowAt(k);
    for (int i = 0; i < rowBytes; ++i) sums[static_cast<std::size_t>(i)] += s[i];
  }
  for (int y = 0; y < p.height; ++y) {
    std::uint8_t* out = p.data + static_cast<std::ptrdiff_t>(y) * p.stride;
    for (int i = 0; i < rowBytes; ++i) {
      out[i] =
          static_cast<std::uint8_t>((sums[static_cast<std::size_t>(i)] * scale + (1u << 31)) >> 32);
    }
    if (const std::uint8_t* in = rowAt(y + r + 1)) {
      for (int i = 0; i < rowBytes; ++i) sums[static_cast<std::size_t>(i)] += in[i];
    }
    if (const std::uint8_t* gone = rowAt(y - r)) {
      for (int i = 0; i < rowBytes; ++i) sums[static_cast<std::size_t>(i)] -= gone[i];
    }
  }
}

}  // namespace

int blurPadding(double blur, int passes) {
  // Each pass spreads by one radius: width 4 with 3 passes needs 2 * 3 = 6 pixels.
  return boxRadius(blur) * std::max(passes, 0);
}

void boxBlur(cairo_surface_t* image, double blurX, double blurY, int passes) {
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) return;
  const cairo_format_t format = cairo_image_surface_get_format(image);
  if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_A8) return;
  const int rx = boxRadius(blurX), ry = boxRadius(blurY);
  if ((rx == 0 && ry == 0) || passes <= 0) return;
  // Cairo must finish pending drawing before the bytes are touched directly, and learn of the
  // change through mark_dirty afterwards.
  cairo_surface_flush(image);
  Plane p{cairo_image_surface_get_data(image), cairo_image_surface_get_width(image),
          cairo_image_surface_get_height(image), cairo_image_surface_get_stride(image),
          format == CAIRO_FORMAT_A8 ? 1 : 4};
  for (int i = 0; i < passes; ++i) {
    if (rx > 0) blurRows(p, rx);
    if (ry > 0) blurColumns(p, ry);
  }
  cairo_surface_mark_dirty(image);
}

}  // namespace lectern::rt
