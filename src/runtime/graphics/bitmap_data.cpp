/*
 * Reads and edits premultiplied pixels directly in the memory of a Cairo image surface. Colours
 * arrive straight, go through storedWord, which forces full alpha on opaque bitmaps, and are
 * converted back when read. Methods that touch pixels flush Cairo's pending drawing first, and
 * those that write mark the area dirty afterwards, so that Cairo rereads anything it had cached.
 * Coordinates from callers are checked or clipped before row is used, since row itself checks
 * nothing.
 */
#include "runtime/graphics/bitmap_data.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "runtime/graphics/pixels.h"
#include "runtime/graphics/raster_picture.h"

namespace lectern::rt {
namespace {

int clampSide(int side) {
  return std::clamp(side, 0, BitmapData::maxSide);
}

}  // namespace

BitmapData::BitmapData(int width, int height, bool transparent, std::uint32_t fillArgb)
    : surface_(makeImageSurface(clampSide(width), clampSide(height))),
      width_(clampSide(width)),
      height_(clampSide(height)),
      transparent_(transparent) {
  fillRect(rect(), fillArgb);
}

// The size is read from the member, not from the moved-from parameter, which relies on surface_
// being declared before width_ and height_.
BitmapData::BitmapData(SurfacePtr surface, bool transparent)
    : surface_(std::move(surface)),
      width_(cairo_image_surface_get_width(surface_.get())),
      height_(cairo_image_surface_get_height(surface_.get())),
      transparent_(transparent) {}

std::uint32_t* BitmapData::row(int y) const {
  unsigned char* base = cairo_image_surface_get_data(surface_.get());
  // The stride counts bytes and may exceed width * 4, so the offset is added before the cast to
  // 32-bit words.
  return reinterpret_cast<std::uint32_t*>(base + static_cast<std::ptrdiff_t>(y) * stride());
}

std::uint32_t BitmapData::storedWord(std::uint32_t argb) const {
  return premultiply(transparent_ ? argb : (argb | 0xFF000000u));
}

std::uint32_t BitmapData::getPixel32(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  cairo_surface_flush(surface_.get());
  return unpremultiply(row(y)[x]);
}

void BitmapData::setPixel32(int x, int y, std::uint32_t argb) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  cairo_surface_flush(surface_.get());
  row(y)[x] = storedWord(argb);
  cairo_surface_mark_dirty_rectangle(surface_.get(), x, y, 1, 1);
}

void BitmapData::setPixel(int x, int y, std::uint32_t rgb) {
  std::uint32_t old = getPixel32(x, y);
  setPixel32(x, y, (old & 0xFF000000u) | (rgb & 0xFFFFFFu));
}

void BitmapData::fillRect(const PixelRect& r, std::uint32_t argb) {
  PixelRect c = r.intersect(rect());
  if (c.empty()) return;
  cairo_surface_flush(surface_.get());
  const std::uint32_t word = storedWord(argb);
  for (int y = c.y; y < c.bottom(); ++y) std::fill_n(row(y) + c.x, c.width, word);
  cairo_surface_mark_dirty_rectangle(surface_.get(), c.x, c.y, c.width, c.height);
}

PixelRect BitmapData::colorBoundsRect(std::uint32_t mask, std::uint32_t color,
                                      bool findColor) const {
  cairo_surface_flush(surface_.get());
  const std::uint32_t want = color & mask;
  int minX = width_, minY = height_, maxX = -1, maxY = -1;
  for (int y = 0; y < height_; ++y) {
    const std::uint32_t* r = row(y);
    for (int x = 0; x < width_; ++x) {
      std::uint32_t word = r[x];
      // At full alpha the premultiplied and straight values are the same, so the conversion is
      // skipped.
      std::uint32_t straight = alphaOf(word) == 255 ? word : unpremultiply(word);
      if (((straight & mask) == want) != findColor) continue;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = y;
    }
  }
  // maxX is still -1 when nothing matched, also for a bitmap without pixels. Otherwise both ends
  // count: columns 3 to 7 give a width of 7 - 3 + 1 = 5.
  if (maxX < 0) return {};
  return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

void BitmapData::floodFill(int x, int y, std::uint32_t argb) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  cairo_surface_flush(surface_.get());
  const std::uint32_t target = row(y)[x];
  const std::uint32_t fill = storedWord(argb);
  // Filled pixels would still equal the target, so rows could seed each other without end.
  if (target == fill) return;
  // Scanline fill: each stacked seed fills its whole run, then seeds the rows above and below.
  std::vector<std::pair<int, int>> seeds{{x, y}};
  while (!seeds.empty()) {
    auto [sx, sy] = seeds.back();
    seeds.pop_back();
    std::uint32_t* r = row(sy);
    // An earlier run may have filled this seed after it was stacked.
    if (r[sx] != target) continue;
    int left = sx, right = sx;
    while (left > 0 && r[left - 1] == target) --left;
    while (right + 1 < width_ && r[right + 1] == target) ++right;
    std::fill(r + left, r + right + 1, fill);
    for (int ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= height_) continue;
      const std::uint32_t* n = row(ny);
      for (int i = left; i <= right; ++i) {
        // Seeds only the first pixel of each matching stretch: with left = 2, right = 6 and
        // matches at 3, 4 and 6, it stacks 3 and 6.
        if (n[i] == target && (i == left || n[i - 1] != target)) seeds.emplace_back(i, ny);
      }
    }
  }
  cairo_surface_mark_dirty(surface_.get());
}

BitmapData BitmapData::clone() const {
  BitmapData copy(makeImageSurface(width_, height_), transparent_);
  copy.copyPixels(*this, rect(), 0, 0);
  return copy;
}

void BitmapData::copyPixels(const BitmapData& src, const PixelRect& srcRect, int destX, int destY) {
  PixelRect from = srcRect.intersect(src.rect());
  // Move the destination by however much the source was cut at its top-left.
  destX += from.x - srcRect.x;
  destY += from.y - srcRect.y;
  PixelRect to = PixelRect{destX, destY, from.width, from.height}.intersect(rect());
  if (to.empty()) return;
  // Moves the source by however much the destination was cut. With srcRect.x = -2, width 10 and
  // destX = -3, the first cut gives from.x = 0, width 8 and destX = -1; the second gives to.x = 0
  // and width 7, so reading starts at source column 1.
  from.x += to.x - destX;
  from.y += to.y - destY;
  cairo_surface_flush(src.surface_.get());
  cairo_surface_flush(surface_.get());
  for (int i = 0; i < to.height; ++i) {
    std::uint32_t* d = row(to.y + i) + to.x;
    std::memmove(d, src.row(from.y + i) + from.x, static_cast<std::size_t>(to.width) * 4);
    if (!transparent_) {
      // The source may hold translucent pixels; these keep their straight colour and get full
      // alpha, with no blending against what was there.
      for (int k = 0; k < to.width; ++k) d[k] = storedWord(unpremultiply(d[k]));
    }
  }
  cairo_surface_mark_dirty_rectangle(surface_.get(), to.x, to.y, to.width, to.height);
}

std::shared_ptr<const RasterPicture> BitmapData::snapshot() const {
  BitmapData copy = clone();
  return std::make_shared<const RasterPicture>(std::move(copy.surface_));
}

void BitmapData::changed() {
  cairo_surface_mark_dirty(surface_.get());
}

const std::uint8_t* BitmapData::data() const {
  cairo_surface_flush(surface_.get());
  return cairo_image_surface_get_data(surface_.get());
}

int BitmapData::stride() const {
  return cairo_image_surface_get_stride(surface_.get());
}

}  // namespace lectern::rt
