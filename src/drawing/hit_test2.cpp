/*
 * Finds where two objects both paint, in three stages. The bounding boxes are intersected first;
 * then each object gets a matrix that maps the overlap onto a scratch area starting at pixel
 * (0,0), and sharedPixels compares them there. The resulting pixel bounds are finally scaled and
 * shifted back to root coordinates. Cheap rejections come first, so boxes that do not meet cost no
 * painting.
 */
#include "drawing/hit_test2.h"

#include <algorithm>
#include <cmath>

#include "drawing/display_root.h"
#include "drawing/shared_pixels.h"
#include "runtime/core/log.h"
#include "runtime/graphics/bitmap_data.h"

namespace lectern::drawing {

bool HitTest2::complexHitTestObject(const rt::DisplayObject& first, const rt::DisplayObject& second,
                                    double accurracy) {
  // Zero width is the mark for no shared pixel, so the rectangle's position does not matter here.
  return sharedRect(first, second, accurracy, true).width != 0;
}

rt::Rect HitTest2::intersectionRectangle(const rt::DisplayObject& first,
                                         const rt::DisplayObject& second, double /*accurracy*/) {
  return boxOverlap(first, second, first.hitTestObject(second));
}

rt::Rect HitTest2::boxOverlap(const rt::DisplayObject& first, const rt::DisplayObject& second,
                              bool boxesMeet) {
  rt::log(defaultText(first) + " " + defaultText(second));
  rt::log(boxesMeet ? "true" : "false");
  const rt::DisplayObject* root1 = moduleRoot(first);
  const rt::DisplayObject* root2 = moduleRoot(second);
  if (!root1 || !root2 || !boxesMeet) return {};
  const rt::Rect b1 = first.bounds(root1);
  const rt::Rect b2 = second.bounds(root2);
  const double x = std::max(b1.x, b2.x);
  const double y = std::max(b1.y, b2.y);
  // Sizes are measured from the shared corner: spans 0 to 100 and 60 to 150 give x = 60 and width
  // min(40, 90) = 40.
  return {x, y, std::min(b1.right() - x, b2.right() - x),
          std::min(b1.bottom() - y, b2.bottom() - y)};
}

rt::Rect HitTest2::complexIntersectionRectangle(const rt::DisplayObject& first,
                                                const rt::DisplayObject& second, double accurracy) {
  return sharedRect(first, second, accurracy, false);
}

rt::Rect HitTest2::sharedRect(const rt::DisplayObject& first, const rt::DisplayObject& second,
                              double accurracy, bool anyIsEnough) {
  if (!first.hitTestObject(second)) return {};
  const rt::Rect r = boxOverlap(first, second, true);
  // Written so that a NaN accuracy also ends here.
  if (!(r.width * accurracy >= 1) || !(r.height * accurracy >= 1)) return {};
  // The cap is applied before the cast, so a huge product cannot overflow int. The cast drops a
  // partial last pixel: 10.7 becomes 10.
  const int w = static_cast<int>(std::min<double>(r.width * accurracy, rt::BitmapData::maxSide));
  const int h = static_cast<int>(std::min<double>(r.height * accurracy, rt::BitmapData::maxSide));

  const rt::PixelRect shared = sharedPixels(first, getDrawMatrix(first, r, accurracy), second,
                                            getDrawMatrix(second, r, accurracy), w, h, anyIsEnough);
  rt::Rect p{static_cast<double>(shared.x), static_cast<double>(shared.y),
             static_cast<double>(shared.width), static_cast<double>(shared.height)};
  // Back to root units before the corner is added, since the corner is already in them: at
  // accuracy 2, pixel 10 with width 4 over an overlap at x = 60 becomes x = 65, width 2.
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
  // An object off the stage has no root; the identity leaves the divisions below without effect.
  const rt::Matrix s = root ? screenMatrix(*root) : rt::Matrix{};
  const rt::Point origin = object.localToGlobal({0, 0});
  // Replaces the screen translation so that the overlap's corner falls on pixel (0,0): an origin
  // at 70 with the overlap at 60 gives 10.
  m.tx = origin.x - overlap.x;
  m.ty = origin.y - overlap.y;
  // Takes the root's own scale, window stretch included, out of the two diagonal terms: 2 / 2 = 1
  // for an unscaled object in a doubled window.
  m.a /= s.a;
  m.d /= s.d;
  // The translation is scaled along with the rest, or the picture would slide off the overlap: the
  // offset of 10 becomes 20 at accuracy 2.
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
