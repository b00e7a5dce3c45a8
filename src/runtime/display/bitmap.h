#pragma once
// A display object that shows a picture (a decoded PNG, an SVG, a bitmap's snapshot) with its
// top-left corner at the origin, at the picture's own size. It is hit anywhere inside that box
// and, like a shape, hands presses to its nearest container.
#include <memory>

#include "runtime/display/display_object.h"
#include "runtime/graphics/cairo_picture.h"

namespace lectern::rt {

class Bitmap : public DisplayObject {
 public:
  explicit Bitmap(std::shared_ptr<const CairoPicture> picture = nullptr, bool smoothing = false);

  // Null shows nothing.
  const std::shared_ptr<const CairoPicture>& picture() const { return picture_; }
  void setPicture(std::shared_ptr<const CairoPicture> picture);

  // Bilinear filtering when the picture is shown scaled or rotated (nearest pixel otherwise).
  bool smoothing() const { return smoothing_; }
  void setSmoothing(bool on);

  Box contentBox() const override;
  bool contentHit(Point local) const override;

 private:
  std::shared_ptr<const CairoPicture> picture_;
  bool smoothing_ = false;
};

}  // namespace lectern::rt
