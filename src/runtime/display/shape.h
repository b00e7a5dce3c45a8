#pragma once
// A display object that shows a vector drawing and nothing else. A shape takes no presses of
// its own: a press on its painted geometry goes to its nearest container.
#include "runtime/display/display_object.h"
#include "runtime/display/graphics.h"

namespace lectern::rt {

class Shape : public DisplayObject {
 public:
  Shape();

  Graphics& graphics() { return graphics_; }
  const Graphics& graphics() const { return graphics_; }

  Box contentBox() const override { return graphics_.bounds(); }
  bool contentHit(Point local) const override { return graphics_.hitTest(local); }

 private:
  Graphics graphics_;
};

}  // namespace lectern::rt
