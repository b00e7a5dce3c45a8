#pragma once
// Minimal leaves for tests of the tree itself: a rectangle of plain content (like a filled
// shape: its presses go to its container) and one that takes the pointer itself (like a
// button), with an optional outline grown by half a stroke width.
#include <memory>

#include "runtime/display/display_object.h"

namespace lectern::test {

class RectLeaf : public rt::DisplayObject {
 public:
  RectLeaf(double x, double y, double w, double h, double halfStroke = 0)
      : box_(x - halfStroke, y - halfStroke, x + w + halfStroke, y + h + halfStroke) {}
  rt::Box contentBox() const override { return box_; }
  bool contentHit(rt::Point p) const override { return box_.contains(p); }
  void resize(double x, double y, double w, double h) {
    box_ = rt::Box(x, y, x + w, y + h);
    markChanged();
  }

 private:
  rt::Box box_;
};

class PressableLeaf : public RectLeaf {
 public:
  using RectLeaf::RectLeaf;
  bool takesPointer() const override { return true; }
};

inline std::shared_ptr<RectLeaf> rect(double x, double y, double w, double h) {
  return rt::make<RectLeaf>(x, y, w, h);
}

}  // namespace lectern::test
