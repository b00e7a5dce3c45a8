#pragma once
// An offscreen bitmap: premultiplied ARGB32 pixels in a Cairo image surface, with the pixel
// services that activities use (pixel access, filled rectangles, the bounds of one exact colour,
// flood fill, copies). Colour values in and out are straight 0xAARRGGBB (0xRRGGBB for the
// alpha-less calls). An opaque bitmap keeps every pixel at full alpha.
//
// Drawing display objects into a bitmap is the renderer's job (see renderer.h); it draws into
// surface() and calls changed() afterwards.
#include <cairo.h>

#include <cstdint>
#include <memory>

#include "runtime/graphics/cairo_ptr.h"
#include "runtime/graphics/pixel_rect.h"

namespace lectern::rt {

class RasterPicture;

class BitmapData {
 public:
  // Sides below 0 become 0; sides above maxSide are cut to it.
  static constexpr int maxSide = 8192;

  BitmapData(int width, int height, bool transparent = true, std::uint32_t fillArgb = 0xFFFFFFFF);
  BitmapData(BitmapData&&) noexcept = default;
  BitmapData& operator=(BitmapData&&) noexcept = default;
  BitmapData(const BitmapData&) = delete;
  BitmapData& operator=(const BitmapData&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  bool transparent() const { return transparent_; }
  PixelRect rect() const { return {0, 0, width_, height_}; }

  // 0 for a point outside the bitmap.
  std::uint32_t getPixel32(int x, int y) const;
  std::uint32_t getPixel(int x, int y) const { return getPixel32(x, y) & 0xFFFFFF; }
  // A point outside the bitmap is ignored. On an opaque bitmap the alpha is taken as 0xFF.
  void setPixel32(int x, int y, std::uint32_t argb);
  // Sets the colour and keeps the pixel's alpha.
  void setPixel(int x, int y, std::uint32_t rgb);

  // Replaces the pixels of `r` (cut to the bitmap) with one colour, alpha included.
  void fillRect(const PixelRect& r, std::uint32_t argb);

  // The smallest rectangle around every pixel whose value, masked, equals `color` (findColor) or
  // differs from it (!findColor). Empty (0, 0, 0, 0) when there is none.
  PixelRect colorBoundsRect(std::uint32_t mask, std::uint32_t color, bool findColor = true) const;

  // Replaces the 4-connected area of pixels of the start pixel's exact value with `argb`.
  void floodFill(int x, int y, std::uint32_t argb);

  BitmapData clone() const;
  // Copies `srcRect` of `src` to (destX, destY), replacing the pixels there (alpha included).
  void copyPixels(const BitmapData& src, const PixelRect& srcRect, int destX, int destY);

  // A picture of the current pixels (a copy: later changes to this bitmap do not show in it).
  std::shared_ptr<const RasterPicture> snapshot() const;

  // The Cairo surface, to draw into; call changed() after drawing.
  cairo_surface_t* surface() const { return surface_.get(); }
  void changed();
  // Raw premultiplied pixels (native-endian ARGB32 words), row by row.
  const std::uint8_t* data() const;
  int stride() const;

 private:
  explicit BitmapData(SurfacePtr surface, bool transparent);
  std::uint32_t* row(int y) const;
  std::uint32_t storedWord(std::uint32_t argb) const;

  SurfacePtr surface_;
  int width_ = 0;
  int height_ = 0;
  bool transparent_ = true;
};

}  // namespace lectern::rt
