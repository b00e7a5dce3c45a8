#include "drawing/shared_pixels.h"

#include <algorithm>
#include <cstring>

#include "drawing/surely_painted.h"
#include "runtime/display/container.h"
#include "runtime/display/simple_button.h"
#include "runtime/graphics/bitmap_data.h"
#include "runtime/graphics/cairo_ptr.h"
#include "runtime/media/video_view.h"
#include "runtime/render/renderer.h"

namespace lectern::drawing {
namespace {

constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
constexpr int kBandRows = 32;

// Memory that outlives one mask, one block per slot (the test holds two masks at once).
std::vector<std::uint8_t>& block(int slot) {
  thread_local std::vector<std::uint8_t> blocks[2];
  return blocks[slot & 1];
}

std::uint64_t load8(const std::uint8_t* p) {
  std::uint64_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Grows `bounds` (minX, minY, maxX, maxY; maxX < 0 while empty) by the pixels of one row
// whose value (a byte of 255 where both masks are full) is 255.
struct Extent {
  int minX = 0, minY = 0, maxX = -1, maxY = -1;
  void add(int x, int y) {
    if (maxX < 0) {
      minX = maxX = x;
      minY = maxY = y;
      return;
    }
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    maxY = y;
  }
  rt::PixelRect rect() const {
    if (maxX < 0) return {};
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
  }
};

// The first and the last full pixel of a row in [x0, x1), or -1: `at(x)` is 255 for a full
// pixel, `word(x)` gives eight pixels from x (no byte of 255 when no high bit is set).
template <class At, class Word>
std::pair<int, int> fullSpan(int x0, int x1, At at, Word word) {
  int first = -1;
  for (int x = x0; x < x1 && first < 0;) {
    if (x + 8 <= x1 && (word(x) & kHighBits) == 0) {
      x += 8;
      continue;
    }
    for (const int end = std::min(x + 8, x1); x < end; ++x) {
      if (at(x) == 255) {
        first = x;
        break;
      }
    }
  }
  if (first < 0) return {-1, -1};
  for (int x = x1; x > first;) {
    if (x - 8 > first && (word(x - 8) & kHighBits) == 0) {
      x -= 8;
      continue;
    }
    for (const int end = std::max(x - 8, first); x > end; --x)
      if (at(x - 1) == 255) return {first, x - 1};
  }
  return {first, first};
}

}  // namespace

CoverageMask::CoverageMask(int width, int height, int slot)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
  stride_ = cairo_format_stride_for_width(CAIRO_FORMAT_A8, std::max(width_, 1));
  std::vector<std::uint8_t>& memory = block(slot);
  // Eight spare bytes: rows are read eight pixels at a time.
  const std::size_t bytes = static_cast<std::size_t>(stride_) * height_ + 8;
  if (memory.size() < bytes) memory.resize(bytes);
  data_ = memory.data();
  std::memset(data_, 0, bytes);
}

void CoverageMask::paint(const rt::DisplayObject& object, const rt::Matrix& toMask,
                         std::optional<rt::PixelRect> clip) {
  if (width_ == 0 || height_ == 0) return;
  rt::SurfacePtr surface(
      cairo_image_surface_create_for_data(data_, CAIRO_FORMAT_A8, width_, height_, stride_));
  rt::BitmapDrawOptions options;
  options.matrix = toMask;
  options.color = flatRed();
  options.clip = clip;
  // Strokes are drawn whole, never cut to the clip's rows: the rasteriser merges runs of almost
  // straight segments into one edge, so a cut path can round the kept rows a hair differently.
  rt::drawIntoSurface(surface.get(), object, options);
}

rt::PixelRect CoverageMask::sharedFullBounds(const CoverageMask& other, const rt::PixelRect& within,
                                             bool anyIsEnough) const {
  const rt::PixelRect area =
      within.intersect({0, 0, std::min(width_, other.width_), std::min(height_, other.height_)});
  Extent extent;
  for (int y = area.y; y < area.bottom(); ++y) {
    const std::uint8_t* a = row(y);
    const std::uint8_t* b = other.row(y);
    auto [first, last] = fullSpan(
        area.x, area.right(), [&](int x) { return a[x] & b[x]; },
        [&](int x) { return load8(a + x) & load8(b + x); });
    if (first < 0) continue;
    if (anyIsEnough) return {first, y, 1, 1};
    extent.add(first, y);
    extent.add(last, y);
  }
  return extent.rect();
}

rt::PixelRect CoverageMask::fullBounds() const {
  Extent extent;
  for (int y = 0; y < height_; ++y) {
    const std::uint8_t* a = row(y);
    auto [first, last] = fullSpan(
        0, width_, [&](int x) { return a[x]; }, [&](int x) { return load8(a + x); });
    if (first < 0) continue;
    extent.add(first, y);
    extent.add(last, y);
  }
  return extent.rect();
}

bool keepsFlatColour(const rt::DisplayObject& object, FlatColour colour) {
  // Frames keep their colours.
  if (!object.asContainer() && dynamic_cast<const rt::VideoView*>(&object)) return false;
  // Red stays full under multipliers and offsets that never lower it, green and blue stay
  // empty under ones that never raise them; white needs all three kept full.
  auto keeps = [colour](const rt::ColorTransform& ct) {
    auto raises = [](double m, double o) { return m >= 0 && o >= 0; };
    auto lowers = [](double m, double o) { return m >= 0 && m <= 1 && o <= 0; };
    if (colour == FlatColour::White)
      return raises(ct.redMultiplier, ct.redOffset) && raises(ct.greenMultiplier, ct.greenOffset) &&
             raises(ct.blueMultiplier, ct.blueOffset);
    return raises(ct.redMultiplier, ct.redOffset) && lowers(ct.greenMultiplier, ct.greenOffset) &&
           lowers(ct.blueMultiplier, ct.blueOffset);
  };
  auto flat = [&](const rt::DisplayObject& o) {
    return !o.visible() || o.isMask() ||
           (o.filters().empty() && keeps(o.colorTransform()) && keepsFlatColour(o, colour));
  };
  return !anyDrawnChild(object, [&](const rt::DisplayObject& child) { return !flat(child); });
}

namespace {

// The test as defined, in colour: for objects whose colour transforms, shadows or video frames
// could make the flat colours into others.
rt::PixelRect sharedByColour(const rt::DisplayObject& first, const rt::Matrix& toFirst,
                             const rt::DisplayObject& second, const rt::Matrix& toSecond, int w,
                             int h) {
  rt::BitmapData scratch(w, h, false, 0xFF000000);
  rt::BitmapDrawOptions red;
  red.matrix = toFirst;
  red.color = flatRed();
  rt::drawIntoBitmap(scratch, first, red);
  rt::BitmapDrawOptions white;
  white.matrix = toSecond;
  white.color = flatRed();
  white.color.greenOffset = white.color.blueOffset = 255;
  white.blend = rt::BlendMode::Difference;
  rt::drawIntoBitmap(scratch, second, white);
  return scratch.colorBoundsRect(0xFFFFFFFF, 0xFF00FFFF, true);
}

}  // namespace

rt::PixelRect sharedPixels(const rt::DisplayObject& first, const rt::Matrix& toFirst,
                           const rt::DisplayObject& second, const rt::Matrix& toSecond, int w,
                           int h, bool anyIsEnough) {
  if (!keepsFlatColour(first, FlatColour::Red) || !keepsFlatColour(second, FlatColour::White))
    return sharedByColour(first, toFirst, second, toSecond, w, h);
  const rt::PixelRect scratch{0, 0, w, h};
  if (!mayPaintWithin(second, toSecond, scratch)) return {};
  if (anyIsEnough) {
    // A stroke crossing a filled rectangle answers without drawing: the eraser's usual case.
    if (auto sure =
            pixelSurelyStroked(second, toSecond, surelyFilledRects(first, toFirst, scratch)))
      return *sure;
  }
  CoverageMask firstMask(w, h, 0);
  firstMask.paint(first, toFirst);
  const rt::PixelRect area = firstMask.fullBounds();
  if (area.empty() || !mayPaintWithin(second, toSecond, area)) return {};
  // The second is drawn only on the rows where the first is full, always the whole width: the
  // rasteriser rounds a row of pixels differently when a clip cuts the row's edges.
  CoverageMask secondMask(w, h, 1);
  if (!anyIsEnough) {
    secondMask.paint(second, toSecond, rt::PixelRect{0, area.y, w, area.height});
    return firstMask.sharedFullBounds(secondMask, area, false);
  }
  // Band by band, to the first shared pixel: bands that the second cannot reach cost next to
  // nothing, and a hit usually comes in the first band that it paints.
  for (int y = area.y; y < area.bottom(); y += kBandRows) {
    const int rows = std::min(kBandRows, area.bottom() - y);
    if (!mayPaintWithin(second, toSecond, {area.x, y, area.width, rows})) continue;
    secondMask.paint(second, toSecond, rt::PixelRect{0, y, w, rows});
    const rt::PixelRect band{area.x, y, area.width, rows};
    if (rt::PixelRect shared = firstMask.sharedFullBounds(secondMask, band, true); !shared.empty())
      return shared;
  }
  return {};
}

}  // namespace lectern::drawing
