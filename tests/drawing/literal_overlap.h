#pragma once
// The overlap test done literally, as the reference for the fast one: both objects drawn into
// one opaque scratch bitmap over their boxes' overlap, the first in pure red, the second in
// white with the difference blend, then the bounds of the pixels that ended exactly cyan.
#include <algorithm>

#include "drawing/hit_test2.h"
#include "runtime/graphics/bitmap_data.h"
#include "runtime/render/renderer.h"

namespace lectern::drawing {

class LiteralOverlap : private HitTest2 {
 public:
  static rt::Rect intersection(const rt::DisplayObject& first, const rt::DisplayObject& second,
                               double accurracy = 1) {
    if (!first.hitTestObject(second)) return {};
    const rt::Rect r = intersectionRectangle(first, second);
    if (!(r.width * accurracy >= 1) || !(r.height * accurracy >= 1)) return {};
    const int w = static_cast<int>(std::min<double>(r.width * accurracy, rt::BitmapData::maxSide));
    const int h = static_cast<int>(std::min<double>(r.height * accurracy, rt::BitmapData::maxSide));
    rt::BitmapData scratch(w, h, false, 0xFF000000);
    rt::BitmapDrawOptions red;
    red.matrix = getDrawMatrix(first, r, accurracy);
    red.color = flat(255, -255, -255);
    rt::drawIntoBitmap(scratch, first, red);
    rt::BitmapDrawOptions white;
    white.matrix = getDrawMatrix(second, r, accurracy);
    white.color = flat(255, 255, 255);
    white.blend = rt::BlendMode::Difference;
    rt::drawIntoBitmap(scratch, second, white);
    const rt::PixelRect shared = scratch.colorBoundsRect(0xFFFFFFFF, 0xFF00FFFF, true);
    rt::Rect p{static_cast<double>(shared.x), static_cast<double>(shared.y),
               static_cast<double>(shared.width), static_cast<double>(shared.height)};
    if (accurracy != 1) {
      p.x /= accurracy;
      p.y /= accurracy;
      p.width /= accurracy;
      p.height /= accurracy;
    }
    return {p.x + r.x, p.y + r.y, p.width, p.height};
  }

 private:
  static rt::ColorTransform flat(double red, double green, double blue) {
    rt::ColorTransform ct;
    ct.redOffset = red;
    ct.greenOffset = green;
    ct.blueOffset = blue;
    ct.alphaOffset = 255;
    return ct;
  }
};

}  // namespace lectern::drawing
