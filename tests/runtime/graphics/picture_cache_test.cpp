/*
 * Draws a red square through a cache of rendered rasters and judges it by entry count, byte count
 * and resulting pixels. Every draw gets a fresh surface, so only the picture and the cache carry
 * over from one draw to the next. A raster belongs to a picture, the turn and scale of its matrix
 * and its tint; position and fading are left to the moment of drawing.
 */
#include "runtime/graphics/picture_cache.h"

#include <gtest/gtest.h>

#include <cmath>

#include "pixel_probe.h"
#include "runtime/graphics/picture_decoder.h"
#include "runtime/graphics/raster_picture.h"

namespace lectern::rt {
namespace {

std::shared_ptr<const CairoPicture> redSquare(int side) {
  auto bytes = test::pngBytes(side, side, 0xFFFF0000);
  return decodePicture(bytes, PictureKind::Png);
}

// A null cache paints the picture directly, which gives the reference image for comparing with the
// cached path.
SurfacePtr drawThrough(PictureCache* cache, const std::shared_ptr<const CairoPicture>& pic,
                       const cairo_matrix_t& m, const ColorTransform& ct = {}) {
  SurfacePtr s = makeImageSurface(64, 64);
  ContextPtr cr = makeContext(s.get());
  cairo_set_matrix(cr.get(), &m);
  if (cache) {
    cache->draw(cr.get(), pic, ct, true);
  } else {
    pic->paint(cr.get(), true, 1);
  }
  return s;
}

// Points are turned first and then moved, so the picture's top left corner lands on (tx, ty) and
// the picture turns about it.
cairo_matrix_t rotation(double degrees, double tx, double ty) {
  cairo_matrix_t m;
  cairo_matrix_init_translate(&m, tx, ty);
  cairo_matrix_rotate(&m, degrees * 3.14159265358979 / 180);
  return m;
}

TEST(PictureCache, KeepsOneRasterPerLookAndMatchesDirectDrawing) {
  PictureCache cache;
  auto pic = redSquare(16);
  cairo_matrix_t m = rotation(30, 30, 20);
  SurfacePtr cached = drawThrough(&cache, pic, m);
  EXPECT_EQ(cache.entryCount(), 1u);
  SurfacePtr direct = drawThrough(nullptr, pic, m);
  // Differences are counted with a tolerance of 8 per channel, since going through a raster may
  // round edge pixels differently.
  int differing = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      if (!test::near(test::pixelAt(cached.get(), x, y), test::pixelAt(direct.get(), x, y), 8))
        ++differing;
  EXPECT_EQ(differing, 0);

  // Moved only: the same raster. Turned, or tinted: a new one. Faded: the same one.
  drawThrough(&cache, pic, rotation(30, 10, 5));
  EXPECT_EQ(cache.entryCount(), 1u);
  ColorTransform fade;
  fade.alphaMultiplier = 0.5;
  SurfacePtr faded = drawThrough(&cache, pic, m, fade);
  EXPECT_EQ(cache.entryCount(), 1u);
  // Turned back by 30 degrees about (30, 20), this pixel lies near (5.7, 8.8) in the 16x16 square,
  // well away from its edges.
  EXPECT_TRUE(test::near(test::pixelAt(faded.get(), 30, 30), 0x80FF0000, 2));
  drawThrough(&cache, pic, rotation(31, 30, 20));
  ColorTransform blue;
  blue.redMultiplier = 0;
  blue.blueOffset = 255;
  SurfacePtr tinted = drawThrough(&cache, pic, m, blue);
  // The three rasters are the plain one at 30 degrees, the one at 31 degrees and the blue one at
  // 30 degrees.
  EXPECT_EQ(cache.entryCount(), 3u);
  EXPECT_EQ(test::pixelAt(tinted.get(), 30, 30), 0xFF0000FFu);
}

// A picture that is only moved can be drawn from its own raster, so storing another would gain
// nothing.
TEST(PictureCache, UnscaledRastersAreNotCachedAndGonePicturesAreSwept) {
  PictureCache cache;
  auto pic = redSquare(8);
  cairo_matrix_t moved;
  cairo_matrix_init_translate(&moved, 3, 4);
  SurfacePtr s = drawThrough(&cache, pic, moved);
  EXPECT_EQ(cache.entryCount(), 0u);
  EXPECT_EQ(test::pixelAt(s.get(), 3, 4), 0xFFFF0000u);
  EXPECT_EQ(test::pixelAt(s.get(), 2, 4), 0u);

  cairo_matrix_t scaled;
  cairo_matrix_init_scale(&scaled, 2, 2);
  drawThrough(&cache, pic, scaled);
  EXPECT_EQ(cache.entryCount(), 1u);
  // This drops the test's reference to the picture. Sweeping must then remove the raster and also
  // take its size off the byte total.
  pic.reset();
  cache.sweep();
  EXPECT_EQ(cache.entryCount(), 0u);
  EXPECT_EQ(cache.bytes(), 0u);
}

TEST(PictureCache, EvictsTheLeastRecentlyUsedWithinItsBudget) {
  auto pic = redSquare(10);
  cairo_matrix_t twice;
  cairo_matrix_init_scale(&twice, 2, 2);  // a 20x20 raster: 1600 bytes
  PictureCache cache(3500);
  drawThrough(&cache, pic, twice);
  drawThrough(&cache, pic, rotation(10, 20, 20));
  EXPECT_EQ(cache.entryCount(), 2u);
  drawThrough(&cache, pic, twice);  // used again: now the most recent
  cairo_matrix_t thrice;
  cairo_matrix_init_scale(&thrice, 1.5, 1.5);
  drawThrough(&cache, pic, thrice);
  EXPECT_LE(cache.bytes(), 3500u);
  // A hit adds no entry, so the count is taken just before the redraw it is compared with.
  std::size_t before = cache.entryCount();
  drawThrough(&cache, pic, twice);
  EXPECT_EQ(cache.entryCount(), before) << "the recently used raster survived";
}

TEST(PictureCache, HugeZoomDrawsOnlyTheVisiblePart) {
  PictureCache cache;
  auto pic = redSquare(4);
  cairo_matrix_t zoom;
  // At this zoom the whole picture would be 20000 pixels a side, about 1.6 GB at 4 bytes a pixel,
  // so no full raster may be made.
  cairo_matrix_init_scale(&zoom, 5000, 5000);
  SurfacePtr s = drawThrough(&cache, pic, zoom);
  EXPECT_EQ(cache.entryCount(), 0u);
  EXPECT_EQ(test::pixelAt(s.get(), 63, 63), 0xFFFF0000u);
}

}  // namespace
}  // namespace lectern::rt
