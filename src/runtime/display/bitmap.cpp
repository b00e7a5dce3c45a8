/*
 * Holds a shared picture and a smoothing flag, and marks the object changed only when a setter
 * gets a different value. The box and the hit test both come from the picture's size.
 */
#include "runtime/display/bitmap.h"

namespace lectern::rt {

Bitmap::Bitmap(std::shared_ptr<const CairoPicture> picture, bool smoothing)
    : picture_(std::move(picture)), smoothing_(smoothing) {}

void Bitmap::setPicture(std::shared_ptr<const CairoPicture> picture) {
  // Compares pointers, not pixels: setting the same picture again marks nothing.
  if (picture == picture_) return;
  picture_ = std::move(picture);
  markChanged();
}

void Bitmap::setSmoothing(bool on) {
  if (on == smoothing_) return;
  smoothing_ = on;
  markChanged();
}

Box Bitmap::contentBox() const {
  Box box;
  if (!picture_ || !(picture_->width() > 0) || !(picture_->height() > 0)) return box;
  box.add({0, 0});
  box.add({picture_->width(), picture_->height()});
  return box;
}

bool Bitmap::contentHit(Point local) const {
  Box box = contentBox();
  return !box.empty() && box.contains(local);
}

}  // namespace lectern::rt
