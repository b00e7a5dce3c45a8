/*
 * Applies colour transforms to single colours, then to a cairo image, where fully transparent
 * pixels are a special case.
 */
#include "runtime/graphics/color.h"

#include <gtest/gtest.h>

#include "pixel_probe.h"

namespace lectern::rt {
namespace {

using test::pixelAt;

// Each channel is multiplied, gets its offset / 255 added and is then held within 0 to 1. For
// tint, blue is 0.5 * 0 + 51 / 255 = 0.2; for red, green is 0.9 - 1, cut to 0.
TEST(ColorTransform, AppliesToColours) {
  struct Case {
    ColorTransform ct;
    Rgba in, want;
  };
  ColorTransform tint;  // the flat colour a bucket gives: factors 0, offsets the colour
  tint.redMultiplier = tint.greenMultiplier = tint.blueMultiplier = 0;
  tint.redOffset = 255;
  tint.blueOffset = 51;
  ColorTransform red;  // every painted pixel to opaque red, whatever it was
  red.redOffset = 255;
  red.greenOffset = -255;
  red.blueOffset = -255;
  red.alphaOffset = 255;
  ColorTransform dim;
  dim.alphaMultiplier = 0.2;
  const Case cases[] = {
      {ColorTransform{}, {0.1, 0.2, 0.3, 0.4}, {0.1, 0.2, 0.3, 0.4}},
      {tint, {0.5, 0.5, 0.5, 0.7}, {1, 0, 0.2, 0.7}},
      {red, {0.2, 0.9, 0.4, 0.2}, {1, 0, 0, 1}},
      {dim, {1, 1, 1, 1}, {1, 1, 1, 0.2}},
  };
  for (const Case& c : cases) {
    Rgba got = transformColor(c.ct, c.in);
    EXPECT_NEAR(got.r, c.want.r, 1e-9);
    EXPECT_NEAR(got.g, c.want.g, 1e-9);
    EXPECT_NEAR(got.b, c.want.b, 1e-9);
    EXPECT_NEAR(got.a, c.want.a, 1e-9);
  }
  // A transform that only scales alpha counts as alpha only; one that also shifts colours does
  // not.
  EXPECT_TRUE(isAlphaOnly(dim));
  EXPECT_FALSE(isAlphaOnly(red));
}

TEST(ColorTransform, AppliesToImagesButNotToTransparentPixels) {
  SurfacePtr s = makeImageSurface(2, 1);
  {
    ContextPtr cr = makeContext(s.get());
    // Only the left pixel is painted. The right one keeps alpha 0, which the alpha offset of 255
    // would otherwise make opaque.
    cairo_rectangle(cr.get(), 0, 0, 1, 1);
    cairo_set_source_rgba(cr.get(), 0, 0, 1, 0.5);
    cairo_fill(cr.get());
  }
  ColorTransform red;
  red.redOffset = 255;
  red.blueOffset = -255;
  red.alphaOffset = 255;
  applyColorTransform(s.get(), red);
  EXPECT_EQ(pixelAt(s.get(), 0, 0), 0xFFFF0000u);
  EXPECT_EQ(pixelAt(s.get(), 1, 0), 0u) << "a pixel that paints nothing stays empty";
}

}  // namespace
}  // namespace lectern::rt
