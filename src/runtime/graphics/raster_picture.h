#pragma once
// A raster picture: immutable premultiplied ARGB32 pixels, decoded once (from PNG bytes, or
// copied from a bitmap) and shared by every object that shows it.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "runtime/graphics/cairo_picture.h"
#include "runtime/graphics/cairo_ptr.h"

namespace lectern::rt {

class RasterPicture : public CairoPicture {
 public:
  // Takes any image surface; other formats than ARGB32 are converted.
  explicit RasterPicture(SurfacePtr image);

  // Decodes PNG bytes; null (with the reason in *error) when they are not a readable PNG.
  static std::shared_ptr<const RasterPicture> fromPng(std::span<const std::uint8_t> bytes,
                                                      std::string* error = nullptr);

  double width() const override { return pixelWidth_; }
  double height() const override { return pixelHeight_; }
  int pixelWidth() const { return pixelWidth_; }
  int pixelHeight() const { return pixelHeight_; }
  void paint(cairo_t* cr, bool smoothing, double alpha) const override;
  cairo_surface_t* raster() const override { return image_.get(); }

 private:
  SurfacePtr image_;
  int pixelWidth_ = 0;
  int pixelHeight_ = 0;
};

}  // namespace lectern::rt
