#pragma once
// Where a subtree paints on the target, in device pixels: visible parts only, cut by masks,
// grown by the reach of filters. The renderer sizes offscreen groups and damage with it.
#include <cstdint>

#include "runtime/display/display_object.h"
#include "runtime/graphics/drop_shadow.h"
#include "runtime/graphics/pixel_rect.h"

namespace lectern::rt {

// The drop-shadow filter in the graphics layer's terms.
ShadowParams shadowParamsOf(const DropShadowFilter& f);

// How far the object's filters reach beyond its own pixels, added up over the list.
ShadowReach filterReach(const FilterList& filters, double filterScale);

// The box of the object's own content (no children): a shape's drawing, a bitmap's picture, a
// text field's box, a button's shown look (with the look's subtree).
Box ownDeviceBox(const DisplayObject& o, const Matrix& toDevice, double filterScale);

// The whole subtree of `o` through `toDevice` (o's own matrix included). With `ownFilters`
// false, o's own filters are left out (the box of what they are applied to).
Box subtreeDeviceBox(const DisplayObject& o, const Matrix& toDevice, double filterScale,
                     bool ownFilters = true);

// The matrix that draws `mask` for the object `masked` drawn through `maskedToDevice`: both
// sit in one tree, so the mask goes through the masked object's root.
Matrix maskToDevice(const DisplayObject& masked, const Matrix& maskedToDevice,
                    const DisplayObject& mask);

// Whole pixels around a box, one pixel wider on each side for anti-aliasing.
PixelRect pixelsAround(const Box& box);

// The newest change generation in a subtree (button looks included).
std::uint64_t newestGeneration(const DisplayObject& o);

// Whether a device matrix draws anything: finite, and not scaled to nothing.
bool usableOnDevice(const Matrix& m);

// A picture that covers as many device pixels as it has, unturned, is put on whole pixels
// (moved by less than half a pixel), where it is copied rather than resampled.
Matrix onWholePixels(const Matrix& m, int width, int height);

// Can the colour transform show anything at all?
inline bool paintsSomething(const ColorTransform& ct) {
  return ct.alphaMultiplier > 0 || ct.alphaOffset > 0;
}

}  // namespace lectern::rt
