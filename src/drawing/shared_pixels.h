#pragma once
// The overlap test's pixel work. Its definition: the first object drawn pure red over black, the
// second pure white over it with the difference blend, and the pixels that end exactly cyan.
// When both objects really come out pure red and pure white (no colour transform inside them
// can turn those into other colours, no drop shadow, no video frame), a pixel ends cyan exactly
// where both paint it fully; so they are drawn as one byte of coverage a pixel, only where the
// first is full, and the search stops at the first shared pixel when that is all that is asked.
// Otherwise the colours themselves are drawn and compared.
#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/display/display_object.h"
#include "runtime/graphics/pixel_rect.h"

namespace lectern::drawing {

enum class FlatColour { Red, White };

// Whether `object` (its own colour transform and filters left out, as the test draws it) comes
// out in pure `colour` wherever it paints.
bool keepsFlatColour(const rt::DisplayObject& object, FlatColour colour);

// The bounds of the shared pixels of a w by h scratch area, each object drawn through its
// matrix; with `anyIsEnough`, the first one found as a 1 by 1 rectangle. Empty when none.
rt::PixelRect sharedPixels(const rt::DisplayObject& first, const rt::Matrix& toFirst,
                           const rt::DisplayObject& second, const rt::Matrix& toSecond, int w,
                           int h, bool anyIsEnough);

// How much of each pixel of a scratch area an object paints, one byte a pixel (255: fully).
class CoverageMask {
 public:
  // A cleared mask of w by h pixels. Its memory is kept from mask to mask on this thread, so
  // that the eraser's many tests a pointer move touch no fresh pages.
  CoverageMask(int width, int height, int slot);
  CoverageMask(const CoverageMask&) = delete;
  CoverageMask& operator=(const CoverageMask&) = delete;

  const std::uint8_t* row(int y) const { return data_ + static_cast<std::ptrdiff_t>(y) * stride_; }

  // Paints `object` (`toMask` places it; its own transform and colours are left out) through
  // the stage's painter in one flat opaque colour, only within `clip` when there is one.
  void paint(const rt::DisplayObject& object, const rt::Matrix& toMask,
             std::optional<rt::PixelRect> clip = std::nullopt);

  // The bounds of the fully painted pixels.
  rt::PixelRect fullBounds() const;
  // The bounds of the pixels within `within` that are full here and in `other`; with
  // `anyIsEnough` the first one found, as a 1 by 1 rectangle.
  rt::PixelRect sharedFullBounds(const CoverageMask& other, const rt::PixelRect& within,
                                 bool anyIsEnough) const;

 private:
  std::uint8_t* data_ = nullptr;
  int width_ = 0, height_ = 0, stride_ = 0;
};

}  // namespace lectern::drawing
