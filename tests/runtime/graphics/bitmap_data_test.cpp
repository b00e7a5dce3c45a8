/*
 * Writes pixels, fills and copies into small bitmaps and reads them back. Colours go in and come
 * out as straight ARGB, although storage is premultiplied. colorBoundsRect is tested on its own,
 * then used by the fill and copy tests to see in one check which area a colour reached. Clone and
 * snapshot are proved independent by overwriting the source afterwards.
 */
#include "runtime/graphics/bitmap_data.h"

#include <gtest/gtest.h>

#include "runtime/graphics/raster_picture.h"

namespace lectern::rt {
namespace {

TEST(BitmapData, FillAndPixelAccessKeepStraightColours) {
  BitmapData opaque(4, 3, false, 0x80112233);  // an opaque bitmap ignores the alpha
  EXPECT_EQ(opaque.getPixel32(0, 0), 0xFF112233u);
  EXPECT_EQ(opaque.getPixel(3, 2), 0x112233u);
  EXPECT_EQ(opaque.getPixel32(4, 0), 0u) << "outside reads as 0";

  BitmapData clear(2, 2, true, 0x00000000);
  clear.setPixel32(1, 1, 0x80FF0000);
  std::uint32_t p = clear.getPixel32(1, 1);
  EXPECT_EQ(p >> 24, 0x80u);
  EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), 0xFF, 1) << "premultiplied storage rounds";
  // setPixel takes only RGB: the alpha of 0x80 written before must survive the new colour.
  clear.setPixel(1, 1, 0x00FF00);
  EXPECT_EQ(clear.getPixel32(1, 1) >> 24, 0x80u) << "setPixel keeps alpha";
  clear.setPixel32(-1, 5, 0xFFFFFFFF);  // ignored
  EXPECT_EQ(clear.getPixel32(0, 0), 0u);
}

// A negative side becomes 0, and searching such an empty bitmap must give the empty rectangle. The
// height of 1 keeps the widest bitmap to a single row of memory.
TEST(BitmapData, SidesAreClamped) {
  BitmapData negative(-5, 3);
  EXPECT_EQ(negative.width(), 0);
  EXPECT_EQ(negative.colorBoundsRect(0xFFFFFFFF, 0xFFFFFFFF), PixelRect{});
  BitmapData huge(BitmapData::maxSide + 10, 1);
  EXPECT_EQ(huge.width(), BitmapData::maxSide);
}

TEST(BitmapData, ColorBoundsFindsExactColour) {
  BitmapData b(10, 8, false, 0xFF000000);
  EXPECT_EQ(b.colorBoundsRect(0xFFFFFFFF, 0xFF00FFFF), PixelRect{});
  b.setPixel32(3, 2, 0xFF00FFFF);
  EXPECT_EQ(b.colorBoundsRect(0xFFFFFFFF, 0xFF00FFFF), (PixelRect{3, 2, 1, 1}));
  b.setPixel32(7, 5, 0xFF00FFFF);
  b.setPixel32(5, 6, 0xFF00FFFE);  // one off: not counted
  // Both end pixels count: columns 3 to 7 make 7 - 3 + 1 = 5, rows 2 to 5 make 4.
  EXPECT_EQ(b.colorBoundsRect(0xFFFFFFFF, 0xFF00FFFF), (PixelRect{3, 2, 5, 4}));
  // Masked search and the "not this colour" form.
  EXPECT_EQ(b.colorBoundsRect(0x0000FF00, 0x0000FF00), (PixelRect{3, 2, 5, 5}));
  // With false the search takes pixels that differ from black, so the near miss at (5, 6) counts
  // as well and the height grows to 5.
  EXPECT_EQ(b.colorBoundsRect(0xFFFFFFFF, 0xFF000000, false), (PixelRect{3, 2, 5, 5}));
}

TEST(BitmapData, FloodFillStopsAtOtherColours) {
  // A ring of red around a black hole, on a black field.
  BitmapData b(7, 7, false, 0xFF000000);
  b.fillRect({1, 1, 5, 5}, 0xFFFF0000);
  // Clearing the middle 3x3 of the 5x5 block leaves a red ring one pixel thick.
  b.fillRect({2, 2, 3, 3}, 0xFF000000);
  b.floodFill(3, 3, 0xFF0000FF);
  EXPECT_EQ(b.colorBoundsRect(0xFFFFFFFF, 0xFF0000FF), (PixelRect{2, 2, 3, 3}));
  EXPECT_EQ(b.getPixel32(0, 0), 0xFF000000u) << "outside the ring untouched";
  b.floodFill(0, 0, 0xFF00FF00);
  EXPECT_EQ(b.colorBoundsRect(0xFFFFFFFF, 0xFF00FF00), (PixelRect{0, 0, 7, 7}));
  // The outer fill touches every edge, so its 7x7 bounds would look the same had it leaked inside.
  // This pixel shows that it did not.
  EXPECT_EQ(b.getPixel32(3, 3), 0xFF0000FFu);
  b.floodFill(9, 9, 0xFFFFFFFF);  // outside: nothing
}

TEST(BitmapData, FloodFillReachesAroundCorners) {
  // A U-shaped channel: the fill must go down, across and back up.
  BitmapData b(5, 4, false, 0xFF000000);
  // The walls stand in columns 1 and 3 and stop at row 2, so row 3 is the only way between the
  // columns.
  b.fillRect({1, 0, 1, 3}, 0xFFFFFFFF);
  b.fillRect({3, 0, 1, 3}, 0xFFFFFFFF);
  b.floodFill(0, 0, 0xFF123456);
  EXPECT_EQ(b.getPixel32(2, 0), 0xFF123456u);
  EXPECT_EQ(b.getPixel32(4, 0), 0xFF123456u);
  EXPECT_EQ(b.getPixel32(1, 1), 0xFFFFFFFFu);
}

TEST(BitmapData, CopyPixelsCutsToBothBitmaps) {
  BitmapData src(4, 4, true, 0xFF00FF00);
  BitmapData dst(4, 4, true, 0x00000000);
  dst.copyPixels(src, {-2, -2, 4, 4}, 3, 3);  // only src (0,0)-(1,1) exists, lands at (5,5)...
  EXPECT_EQ(dst.colorBoundsRect(0xFFFFFFFF, 0xFF00FF00), PixelRect{}) << "...outside dst";
  dst.copyPixels(src, {1, 1, 10, 10}, -1, 2);
  // The source is cut to 3x3 at (1, 1). Placed at (-1, 2), it loses one column on the left and one
  // row at the bottom, leaving 2x2 at (0, 2).
  EXPECT_EQ(dst.colorBoundsRect(0xFFFFFFFF, 0xFF00FF00), (PixelRect{0, 2, 2, 2}));

  BitmapData copy = dst.clone();
  dst.fillRect(dst.rect(), 0);
  EXPECT_EQ(copy.getPixel32(0, 2), 0xFF00FF00u) << "a clone is independent";
}

TEST(BitmapData, SnapshotIsACopy) {
  BitmapData b(3, 2, true, 0xFFFF0000);
  auto picture = b.snapshot();
  b.fillRect(b.rect(), 0xFF0000FF);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->pixelWidth(), 3);
  cairo_surface_t* s = picture->raster();
  cairo_surface_flush(s);
  auto* word = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(s));
  // This reads the raw premultiplied word; for an opaque colour it equals the straight one.
  EXPECT_EQ(*word, 0xFFFF0000u);
}

}  // namespace
}  // namespace lectern::rt
