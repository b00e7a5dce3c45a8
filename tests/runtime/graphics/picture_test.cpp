/*
 * Decodes PNG and SVG bytes into pictures and checks their size, their pixels and how bad input is
 * reported. A PNG picture offers its raster for direct reading, whereas an SVG one has none and
 * must be painted onto a surface first. The last test paints the same SVG with and without a tight
 * cost limit and expects matching pixels.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "pixel_probe.h"
#include "runtime/core/cost_limits.h"
#include "runtime/graphics/picture_decoder.h"
#include "runtime/graphics/raster_picture.h"
#include "runtime/graphics/svg_picture.h"

namespace lectern::rt {
namespace {

using test::pixelAt;

// The span only borrows the text's memory, so the text must outlive it; the string literals used
// here do.
std::span<const std::uint8_t> bytesOf(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

SurfacePtr paintAlone(const CairoPicture& p, int w, int h, double alpha = 1) {
  SurfacePtr s = makeImageSurface(w, h);
  ContextPtr cr = makeContext(s.get());
  p.paint(cr.get(), true, alpha);
  return s;
}

// The ending is matched without regard to case, and a dot in a folder name must not be taken for
// it.
TEST(Picture, KindFromFileName) {
  EXPECT_EQ(pictureKindOf("art/Back.PNG"), PictureKind::Png);
  EXPECT_EQ(pictureKindOf("a.b/icon.svg"), PictureKind::Svg);
  EXPECT_EQ(pictureKindOf("sound.ogg"), std::nullopt);
  EXPECT_EQ(pictureKindOf("noext"), std::nullopt);
}

TEST(Picture, PngDecodesToStraightPixels) {
  auto bytes = test::pngBytes(6, 4, 0x80FF0000);
  auto pic = decodePicture(bytes, PictureKind::Png);
  ASSERT_TRUE(pic);
  EXPECT_EQ(pic->width(), 6);
  EXPECT_EQ(pic->height(), 4);
  ASSERT_TRUE(pic->raster());
  EXPECT_TRUE(test::near(pixelAt(pic->raster(), 5, 3), 0x80FF0000));
  SurfacePtr half = paintAlone(*pic, 6, 4, 0.5);
  // Fading halves the alpha from 0x80 to 0x40, while the straight red stays at FF.
  EXPECT_TRUE(test::near(pixelAt(half.get(), 2, 2), 0x40FF0000))
      << test::hex(pixelAt(half.get(), 2, 2));
}

TEST(Picture, BadBytesGiveNoPictureAndAReason) {
  for (PictureKind kind : {PictureKind::Png, PictureKind::Svg}) {
    std::string error;
    EXPECT_FALSE(decodePicture(bytesOf("not a picture"), kind, &error));
    EXPECT_FALSE(error.empty());
  }
  // Half a PNG still begins like a valid one, so this reaches a later failure than plain text
  // does. The error argument may be left out.
  auto truncated = test::pngBytes(4, 4, 0xFFFFFFFF);
  truncated.resize(truncated.size() / 2);
  EXPECT_FALSE(decodePicture(truncated, PictureKind::Png));
}

TEST(Picture, SvgTakesItsSizeFromAttributesOrViewBox) {
  auto sized =
      decodePicture(bytesOf(R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">
      <rect width="10" height="10" fill="#0000ff"/></svg>)"),
                    PictureKind::Svg);
  ASSERT_TRUE(sized);
  EXPECT_EQ(sized->width(), 20);
  EXPECT_EQ(sized->height(), 10);
  EXPECT_EQ(sized->raster(), nullptr);
  SurfacePtr s = paintAlone(*sized, 20, 10);
  EXPECT_EQ(pixelAt(s.get(), 5, 5), 0xFF0000FFu);
  // The blue rectangle covers only the left half, so x = 15 must stay empty.
  EXPECT_EQ(pixelAt(s.get(), 15, 5), 0u);

  // Without width and height the size comes from the viewBox; with neither, decoding below must
  // fail and give a reason.
  auto boxed =
      decodePicture(bytesOf(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 30"/>)"),
                    PictureKind::Svg);
  ASSERT_TRUE(boxed);
  EXPECT_EQ(boxed->width(), 40);
  EXPECT_EQ(boxed->height(), 30);

  std::string error;
  EXPECT_FALSE(decodePicture(bytesOf(R"(<svg xmlns="http://www.w3.org/2000/svg"/>)"),
                             PictureKind::Svg, &error));
  EXPECT_FALSE(error.empty());
}

// An SVG whose filters pass over it is drawn no finer than the limits allow, and scaled up to
// the same place, size and opacity as when drawn in full.
TEST(Picture, AFilteredSvgDrawnLargeIsDrawnCoarserInTheSamePlace) {
  auto svg =
      decodePicture(bytesOf(R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30">
      <filter id="f"><feOffset dx="0"/></filter>
      <rect x="10" y="10" width="20" height="10" fill="#0000ff" filter="url(#f)"/></svg>)svg"),
                    PictureKind::Svg);
  ASSERT_TRUE(svg);
  // A picture point (x, y) lands at (7 + 4x, 5 + 4y), so the blue rectangle covers 47 to 127
  // across and 45 to 85 down.
  auto draw = [&](double alpha) {
    SurfacePtr s = makeImageSurface(200, 150);
    ContextPtr cr = makeContext(s.get());
    cairo_translate(cr.get(), 7, 5);
    cairo_scale(cr.get(), 4, 4);  // 160 x 120 device pixels
    svg->paint(cr.get(), true, alpha);
    return s;
  };
  // The full version has to be drawn before the limits are narrowed, as they apply from then on.
  SurfacePtr full = draw(0.5);
  CostLimits narrow;
  // 160 * 120 = 19200 pixels against 1200 allowed is 16 times too many, hence a factor of 4 on
  // each axis.
  narrow.svgLayerPixels = 40 * 30;  // a quarter of the detail each way
  ScopedCostLimits limits(narrow);
  SurfacePtr coarse = draw(0.5);
  struct Probe {
    int x, y;
    std::uint32_t argb;
  };
  // The first two probes lie in the middle of the rectangle and just inside its corner, the next
  // two beside it within the picture, and the last outside the picture. A shifted or wrongly sized
  // coarse version would miss one of them.
  for (const Probe& p : {Probe{87, 65, 0x800000FFu}, Probe{52, 48, 0x800000FFu}, Probe{27, 25, 0u},
                         Probe{150, 65, 0u}, Probe{190, 140, 0u}}) {
    SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
    EXPECT_TRUE(test::near(pixelAt(full.get(), p.x, p.y), p.argb))
        << test::hex(pixelAt(full.get(), p.x, p.y));
    EXPECT_TRUE(test::near(pixelAt(coarse.get(), p.x, p.y), p.argb))
        << test::hex(pixelAt(coarse.get(), p.x, p.y));
  }
}

}  // namespace
}  // namespace lectern::rt
