#pragma once
// A vector picture from SVG bytes, drawn by librsvg at whatever scale it is shown. The
// renderer rasterises it through the picture cache, so a picture that does not change is
// parsed once and drawn from pixels.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "runtime/graphics/cairo_picture.h"

namespace lectern::rt {

class SvgPicture : public CairoPicture {
 public:
  // Parses SVG bytes; null (with the reason in *error) when they are not a usable SVG.
  static std::shared_ptr<const SvgPicture> fromBytes(std::span<const std::uint8_t> bytes,
                                                     std::string* error = nullptr);
  ~SvgPicture() override;

  double width() const override { return width_; }
  double height() const override { return height_; }
  void paint(cairo_t* cr, bool smoothing, double alpha) const override;

  struct Handle;  // the librsvg document
  SvgPicture(std::unique_ptr<Handle> handle, double width, double height);

 private:
  std::unique_ptr<Handle> handle_;
  double width_ = 0;
  double height_ = 0;
};

}  // namespace lectern::rt
