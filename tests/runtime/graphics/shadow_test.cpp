/*
 * Checks the box blur on a bare A8 mask, then drop shadows composed onto a grey ground.
 * ShadowScene does the whole composition in its constructor, so a test only fills in parameters
 * and probes pixels. In every scene the white square covers 10 to 20 on both axes, whatever the
 * shadow's reach.
 */
#include <gtest/gtest.h>

#include "pixel_probe.h"
#include "runtime/graphics/box_blur.h"
#include "runtime/graphics/drop_shadow.h"

namespace lectern::rt {
namespace {

using test::pixelAt;

// An A8 surface has one byte per pixel, but rows are still stride bytes apart, which may be more
// than the width.
std::uint8_t a8At(cairo_surface_t* s, int x, int y) {
  cairo_surface_flush(s);
  return cairo_image_surface_get_data(s)[y * cairo_image_surface_get_stride(s) + x];
}

TEST(BoxBlur, SpreadsAndKeepsTheSum) {
  SurfacePtr s = makeImageSurface(9, 9, CAIRO_FORMAT_A8);
  cairo_surface_flush(s.get());
  cairo_image_surface_get_data(s.get())[4 * cairo_image_surface_get_stride(s.get()) + 4] = 255;
  // The byte was written behind cairo's back, so cairo must be told before the surface is used
  // again.
  cairo_surface_mark_dirty(s.get());
  boxBlur(s.get(), 3, 1, 1);  // box of 3 across, nothing down
  // The single 255 is shared by three pixels: 255 / 3 = 85.
  EXPECT_EQ(a8At(s.get(), 3, 4), 85);
  EXPECT_EQ(a8At(s.get(), 4, 4), 85);
  EXPECT_EQ(a8At(s.get(), 5, 4), 85);
  EXPECT_EQ(a8At(s.get(), 6, 4), 0);
  EXPECT_EQ(a8At(s.get(), 4, 3), 0);
  boxBlur(s.get(), 1, 3, 2);  // two passes down: 1/9, 2/9, 3/9, 2/9, 1/9 of 85
  // Two passes give the centre 3/9 of 85, about 28, and the pixel two rows away 1/9, about 9.
  // Three rows away is out of reach.
  EXPECT_NEAR(a8At(s.get(), 4, 4), 28, 1);
  EXPECT_NEAR(a8At(s.get(), 4, 2), 9, 1);
  EXPECT_EQ(a8At(s.get(), 4, 1), 0);
  // Each pass of a box of 3 spreads one pixel to a side, so two passes need 2; a box of 1 spreads
  // nothing.
  EXPECT_EQ(blurPadding(3, 2), 2);
  EXPECT_EQ(blurPadding(1, 3), 0);
}

// A 10x10 opaque white square drawn with a margin, composed with its shadow onto grey.
struct ShadowScene {
  SurfacePtr target = makeImageSurface(40, 40);
  explicit ShadowScene(const ShadowParams& p) {
    // The reach comes first because it sizes the content surface: without that margin the shadow
    // would be cut off at the square's edge.
    ShadowReach reach = shadowReach(p, 1);
    SurfacePtr content =
        makeImageSurface(10 + reach.left + reach.right, 10 + reach.top + reach.bottom);
    {
      ContextPtr cr = makeContext(content.get());
      cairo_rectangle(cr.get(), reach.left, reach.top, 10, 10);
      cairo_set_source_rgb(cr.get(), 1, 1, 1);
      cairo_fill(cr.get());
    }
    ContextPtr cr = makeContext(target.get());
    cairo_set_source_rgb(cr.get(), 0.5, 0.5, 0.5);
    cairo_paint(cr.get());
    // Taking the reach off the position cancels the margin, so the square itself lands at (10,
    // 10).
    paintWithDropShadow(cr.get(), content.get(), 10 - reach.left, 10 - reach.top, p, 1);
  }
  std::uint32_t at(int x, int y) { return pixelAt(target.get(), x, y); }
};

TEST(DropShadow, OuterShadowFallsAlongTheAngle) {
  ShadowParams p;
  p.distance = 4;
  p.angle = 45;
  p.blurX = p.blurY = 1;  // hard shadow
  p.color = 0x000000;
  p.alpha = 1;
  ShadowScene scene(p);
  EXPECT_EQ(scene.at(15, 15), 0xFFFFFFFFu) << "the object stays on top";
  // A distance of 4 at 45 degrees moves the shadow by about 2.8 on each axis, to roughly
  // 12.8..22.8, so 21 is inside it and 24 beyond.
  EXPECT_TRUE(test::near(scene.at(21, 21), 0xFF000000, 2)) << test::hex(scene.at(21, 21));
  EXPECT_TRUE(test::near(scene.at(8, 8), 0xFF808080, 1)) << "nothing up-left";
  EXPECT_TRUE(test::near(scene.at(24, 24), 0xFF808080, 1)) << "shadow ends 4 px out";
}

TEST(DropShadow, BlurAlphaStrengthAndModes) {
  ShadowParams soft;
  soft.distance = 0;
  soft.blurX = soft.blurY = 6;
  soft.quality = 2;
  soft.alpha = 0.5;
  ShadowScene blurred(soft);
  // Just outside the edge the shadow is partial: darker than the ground, lighter than alpha 0.5.
  std::uint32_t edge = blurred.at(21, 15);
  EXPECT_LT(edge & 0xFF, 0x80u);
  // Black at alpha 0.5 over the 0x80 ground gives 0x40, the darkest this shadow can get.
  EXPECT_GT(edge & 0xFF, 0x40u);

  ShadowParams hidden = soft;
  hidden.hideObject = true;
  // Strength is capped before alpha applies, so even at 4 the core is no darker than 0x40.
  hidden.strength = 4;  // the blurred core saturates
  ShadowScene onlyShadow(hidden);
  EXPECT_TRUE(test::near(onlyShadow.at(15, 15), 0xFF404040, 2)) << test::hex(onlyShadow.at(15, 15));

  ShadowParams knock = soft;
  // Knockout removes the shadow under the object as well as the object, so the bare ground shows
  // there.
  knock.knockout = true;
  ShadowScene knocked(knock);
  EXPECT_TRUE(test::near(knocked.at(15, 15), 0xFF808080, 1)) << "the object's area is cut out";

  ShadowParams inner;
  inner.inner = true;
  inner.distance = 3;
  inner.angle = 0;
  inner.blurX = inner.blurY = 1;
  ShadowScene inside(inner);
  // An inner shadow shifted 3 to the right darkens the strip from 10 to 13 inside the left edge.
  // Colour and alpha stay at their defaults, which the full black here relies on.
  EXPECT_TRUE(test::near(inside.at(11, 15), 0xFF000000, 2)) << test::hex(inside.at(11, 15));
  EXPECT_EQ(inside.at(18, 15), 0xFFFFFFFFu);
  EXPECT_TRUE(test::near(inside.at(5, 15), 0xFF808080, 1)) << "nothing outside";
}

}  // namespace
}  // namespace lectern::rt
