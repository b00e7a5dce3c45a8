#pragma once
// HitTest2, the pixel-exact overlap test of the drawing tool kit: do two display objects share
// at least one painted pixel, and where? Both are painted into one scratch bitmap that covers
// the overlap of their bounding boxes: the first in pure red, the second in white with the
// difference blend, so a pixel both paint fully ends exactly cyan. Edge pixels that either
// covers only in part end at other values and do not count.
//
// Rectangles come back in root coordinates (the objects' module root, which sits at the stage
// origin on every page). `accurracy` is the scratch bitmap's pixels per root unit.
#include "runtime/display/display_object.h"

namespace lectern::drawing {

class HitTest2 {
 public:
  // True when complexIntersectionRectangle finds a shared pixel.
  static bool complexHitTestObject(const rt::DisplayObject& first, const rt::DisplayObject& second,
                                   double accurracy = 1);
  // The overlap of the two bounding boxes in root coordinates; empty when either object has no
  // root or the boxes do not meet. Traces both objects and the box test's outcome.
  static rt::Rect intersectionRectangle(const rt::DisplayObject& first,
                                        const rt::DisplayObject& second, double accurracy = 1);
  // The bounds of the pixels both objects paint, in root coordinates; width 0 when there is
  // none (then at the box overlap's corner).
  static rt::Rect complexIntersectionRectangle(const rt::DisplayObject& first,
                                               const rt::DisplayObject& second,
                                               double accurracy = 1);

 protected:
  // From the object's own coordinates into the scratch bitmap over `overlap`.
  static rt::Matrix getDrawMatrix(const rt::DisplayObject& object, const rt::Rect& overlap,
                                  double accurracy);

 private:
  // intersectionRectangle with the box test's outcome already known.
  static rt::Rect boxOverlap(const rt::DisplayObject& first, const rt::DisplayObject& second,
                             bool boxesMeet);
  // The bounds of the shared pixels in root coordinates; with `anyIsEnough`, a 1 by 1 rectangle at
  // the first found.
  static rt::Rect sharedRect(const rt::DisplayObject& first, const rt::DisplayObject& second,
                             double accurracy, bool anyIsEnough);
};

}  // namespace lectern::drawing
