// Drawing display objects into offscreen bitmaps.
#include <gtest/gtest.h>

#include "runtime/display/movie_clip.h"
#include "runtime/display/shape.h"
#include "runtime/graphics/pixel_probe.h"
#include "runtime/render/renderer.h"

namespace lectern::rt {
namespace {

using test::hex;

// The position goes into the drawn rectangle, not into the shape's own transform, which
// drawIntoBitmap leaves out for the object it is given.
std::shared_ptr<Shape> square(double x, double y, double side, std::uint32_t rgb) {
  auto s = make<Shape>();
  s->graphics().beginFill(rgb);
  s->graphics().drawRect(x, y, side, side);
  s->graphics().endFill();
  return s;
}

// One drawing and one pixel to look at afterwards; colours are 0xAARRGGBB.
struct DrawCase {
  const char* name;
  BitmapDrawOptions options;
  std::uint32_t background;
  int x, y;
  std::uint32_t want;
};

TEST(BitmapDrawTest, PlacesTintsClipsAndBlends) {
  ColorTransform blue;
  // Together these turn the red square blue: red is multiplied by 0, and 255 is added to blue.
  blue.redMultiplier = 0;
  blue.blueOffset = 255;
  BitmapDrawOptions moved;
  // The 5 by 5 square now covers 4 to 8 both ways, so (1, 1) keeps the background and (5, 5) is
  // red.
  moved.matrix = Matrix::translation(4, 4);
  BitmapDrawOptions tinted;
  tinted.color = blue;
  BitmapDrawOptions clipped;
  // Columns 0 and 1 remain, so (3, 3) stays white although the square covers it.
  clipped.clip = PixelRect{0, 0, 2, 10};
  BitmapDrawOptions difference;
  // Difference is taken channel by channel: red FF0000 on white FFFFFF gives 00FFFF, and on black
  // it stays FF0000.
  difference.blend = BlendMode::Difference;
  const DrawCase cases[] = {
      {"as is", {}, 0xFFFFFFFF, 1, 1, 0xFFFF0000},
      {"outside the shape", {}, 0xFFFFFFFF, 7, 7, 0xFFFFFFFF},
      {"moved", moved, 0xFFFFFFFF, 1, 1, 0xFFFFFFFF},
      {"moved, at its new place", moved, 0xFFFFFFFF, 5, 5, 0xFFFF0000},
      {"tinted", tinted, 0xFFFFFFFF, 1, 1, 0xFF0000FF},
      {"inside the clip", clipped, 0xFFFFFFFF, 1, 1, 0xFFFF0000},
      {"outside the clip", clipped, 0xFFFFFFFF, 3, 3, 0xFFFFFFFF},
      {"difference with white", difference, 0xFFFFFFFF, 1, 1, 0xFF00FFFF},
      {"difference with black", difference, 0xFF000000, 1, 1, 0xFFFF0000},
      {"difference outside the shape", difference, 0xFF00FF00, 7, 7, 0xFF00FF00},
  };
  for (const DrawCase& c : cases) {
    // A new bitmap for each case, as the blend result depends on what is already there.
    BitmapData bmp(10, 10, false, c.background);
    auto shape = square(0, 0, 5, 0xFF0000);
    // The source's own transform and alpha are not used.
    shape->setPosition(3, 3);
    // If these counted, the "as is" pixel (1, 1) would lie outside the moved square, and red
    // elsewhere would be faint.
    shape->setAlpha(0.1);
    drawIntoBitmap(bmp, *shape, c.options);
    EXPECT_EQ(hex(bmp.getPixel32(c.x, c.y)), hex(c.want)) << c.name;
  }
}

// The clip's own (100, 100) would push everything off the bitmap, so it must be left out, while
// the child's (6, 6) counts: its 2 by 2 square covers pixels 6 and 7, and (5, 5) stays
// transparent.
TEST(BitmapDrawTest, ChildrenKeepTheirTransforms) {
  auto clip = make<MovieClip>();
  auto child = square(0, 0, 2, 0x00FF00);
  child->setPosition(6, 6);
  clip->addChild(child);
  clip->setPosition(100, 100);
  BitmapData bmp(10, 10, true, 0);
  drawIntoBitmap(bmp, *clip);
  EXPECT_EQ(hex(bmp.getPixel32(7, 7)), hex(0xFF00FF00));
  EXPECT_EQ(bmp.getPixel32(5, 5), 0u);
}

}  // namespace
}  // namespace lectern::rt
