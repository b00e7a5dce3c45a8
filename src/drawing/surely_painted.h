#pragma once
// What the overlap test can know from the objects' geometry alone, before it draws anything:
// pixels of its scratch area that an object surely paints fully, and areas it surely leaves
// alone. "Surely" keeps a margin for everything the rasteriser approximates (the pen's polygon,
// fixed-point coordinates), so that whatever is claimed here the drawn masks confirm.
#include <optional>
#include <vector>

#include "runtime/display/container.h"
#include "runtime/display/display_object.h"
#include "runtime/display/simple_button.h"
#include "runtime/graphics/pixel_rect.h"

namespace lectern::drawing {

// The colour the overlap test paints every object in: every channel at its limit (flat opaque
// red), so that the object's own colours and opacity no longer matter.
rt::ColorTransform flatRed();

// True when `test` holds for something the painter draws right below `object`: a button's shown
// look, or a container's children.
template <class Test>
bool anyDrawnChild(const rt::DisplayObject& object, Test&& test) {
  if (const rt::Container* c = object.asContainer()) {
    for (const auto& child : c->children())
      if (test(*child)) return true;
  } else if (const auto* button = dynamic_cast<const rt::SimpleButton*>(&object)) {
    if (const auto& look = button->shownLook(); look && test(*look)) return true;
  }
  return false;
}

// Whole scratch pixels (within `limit`) inside the axis-aligned rectangles that `object` fills,
// or inside the body of a pen segment of it that runs straight across or down (an outline's
// side), drawn through `toScratch` in one flat opaque colour. Only drawings painted plainly count:
// nothing masked, filtered or with a colour transform that could take the colour away.
std::vector<rt::PixelRect> surelyFilledRects(const rt::DisplayObject& object,
                                             const rt::Matrix& toScratch,
                                             const rt::PixelRect& limit);

// A pixel inside one of `rects` that a pen stroke of `object` (drawn through `toScratch`)
// surely covers whole, when one is found.
std::optional<rt::PixelRect> pixelSurelyStroked(const rt::DisplayObject& object,
                                                const rt::Matrix& toScratch,
                                                const std::vector<rt::PixelRect>& rects);

// False only when nothing of `object` (drawn through `toScratch`) can change a pixel of `area`.
bool mayPaintWithin(const rt::DisplayObject& object, const rt::Matrix& toScratch,
                    const rt::PixelRect& area);

}  // namespace lectern::drawing
