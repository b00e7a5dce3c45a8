#include "drawing/hit_test2.h"

#include <algorithm>
#include <cmath>

#include "drawing/display_root.h"
#include "runtime/core/log.h"
#include "runtime/graphics/bitmap_data.h"
#include "runtime/render/renderer.h"

namespace lectern::drawing {
namespace {

constexpr std::uint32_t kShared = 0xFF00FFFF;  // red under white, differenced

// Every channel pushed to its limit: the object's colours and opacity no longer matter.
rt::ColorTransform flat(double red, double green, double blue) {
  rt::ColorTransform ct;
  ct.redOffset = red;
  ct.greenOffset = green;
  ct.blueOffset = blue;
  ct.alphaOffset = 255;
  return ct;
}

}  // namespace

bool HitTest2::complexHitTestObject(const rt::DisplayObject& first, const rt::DisplayObject& second,
                                    double accurracy) {
  return complexIntersectionRectangle(first, second, accurracy).width != 0;
}

rt::Rect HitTest2::intersectionRectangle(const rt::DisplayObject& first,
                                         const rt::DisplayObject& second, double /*accurracy*/) {
  rt::log(defaultText(first) + " " + defaultText(second));
  const bool boxesMeet = first.hitTestObject(second);
  rt::log(boxesMeet ? "true" : "false");
  const rt::DisplayObject* root1 = moduleRoot(first);
  const rt::DisplayObject* root2 = moduleRoot(second);
  if (!root1 || !root2 || !boxesMeet) return {};
  const rt::Rect b1 = first.bounds(root1);
  const rt::Rect b2 = second.bounds(root2);
  const double x = std::max(b1.x, b2.x);
  const double y = std::max(b1.y, b2.y);
  return {x, y, std::min(b1.right() - x, b2.right() - x),
          std::min(b1.bottom() - y, b2.bottom() - y)};
}

rt::Rect HitTest2::complexIntersectionRectangle(const rt::DisplayObject& first,
                                                const rt::DisplayObject& second, double accurracy) {
  if (!first.hitTestObject(second)) return {};
  const rt::Rect r = intersectionRectangle(first, second);
  // Written so that a NaN accuracy also ends here.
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
  const rt::PixelRect shared = scratch.colorBoundsRect(0xFFFFFFFF, kShared, true);

  rt::Rect p{static_cast<double>(shared.x), static_cast<double>(shared.y),
             static_cast<double>(shared.width), static_cast<double>(shared.height)};
  if (accurracy != 1) {
    p.x /= accurracy;
    p.y /= accurracy;
    p.width /= accurracy;
    p.height /= accurracy;
  }
  p.x += r.x;
  p.y += r.y;
  return p;
}

rt::Matrix HitTest2::getDrawMatrix(const rt::DisplayObject& object, const rt::Rect& overlap,
                                   double accurracy) {
  rt::Matrix m = screenMatrix(object);
  const rt::DisplayObject* root = moduleRoot(object);
  const rt::Matrix s = root ? screenMatrix(*root) : rt::Matrix{};
  const rt::Point origin = object.localToGlobal({0, 0});
  m.tx = origin.x - overlap.x;
  m.ty = origin.y - overlap.y;
  m.a /= s.a;
  m.d /= s.d;
  if (accurracy != 1) {
    m.a *= accurracy;
    m.c *= accurracy;
    m.tx *= accurracy;
    m.b *= accurracy;
    m.d *= accurracy;
    m.ty *= accurracy;
  }
  return m;
}

}  // namespace lectern::drawing
