// The renderer on tiny scenes, compared with expected pixels (with a tolerance for edges drawn
// with anti-aliasing), and its redraw-only-what-changed record.
#include <gtest/gtest.h>

#include <string_view>

#include "runtime/core/loop.h"
#include "runtime/display/bitmap.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/shape.h"
#include "runtime/display/simple_button.h"
#include "runtime/display/stage.h"
#include "runtime/display/text_field.h"
#include "runtime/graphics/pixel_probe.h"
#include "runtime/graphics/raster_picture.h"
#include "runtime/graphics/svg_picture.h"
#include "runtime/render/stage_renderer.h"

namespace lectern::rt {
namespace {

using test::hex;
using test::near;
using test::pixelAt;

// Pixels read back are 0xAARRGGBB, so each expected value carries a full alpha byte. Fill and line
// colours in these tests are plain 0xRRGGBB with alpha passed apart; the two forms are not
// interchangeable.
constexpr std::uint32_t kWhite = 0xFFFFFFFF, kRed = 0xFFFF0000, kBlue = 0xFF0000FF,
                        kGreen = 0xFF00FF00, kBlack = 0xFF000000;

// x and y go into the drawn path, not into the shape's position, so a later setX or setPosition
// adds to them. A shape drawn at x 0 with width 20 and then given setX(5) covers columns 5 to 24.
std::shared_ptr<Shape> rectShape(double x, double y, double w, double h, std::uint32_t rgb,
                                 double alpha = 1) {
  auto s = make<Shape>();
  s->graphics().beginFill(rgb, alpha);
  s->graphics().drawRect(x, y, w, h);
  s->graphics().endFill();
  return s;
}

// Keeps one target and one renderer through a whole test, so each frame lands on top of what the
// previous frames left there. That is what lets a test catch a partial redraw that forgets some
// area: the stale pixels stay in the target and differ from a scene drawn from nothing.
class RenderTest : public ::testing::Test {
 protected:
  static constexpr int kW = 40, kH = 30;

  RenderTest() : stage_(Stage::create(kW, kH, 24)), target_(makeImageSurface(kW, kH)) {}

  // One frame into the kept target.
  std::vector<PixelRect> frame(const Matrix& m = {}) {
    return renderer_.render(*stage_, target_.get(), m);
  }
  // The scene drawn from nothing, for comparison with a frame built by partial redraws.
  SurfacePtr fresh() {
    // A separate renderer brings no record of earlier frames and no kept rasters, so its result
    // depends on the stage alone. It draws with the identity matrix at kW by kH; a frame made with
    // another matrix or target size cannot be compared with it.
    SurfacePtr s = makeImageSurface(kW, kH);
    ContextPtr cr = makeContext(s.get());
    StageRenderer other;
    other.drawWhole(cr.get(), *stage_, {});
    // Cairo must finish pending drawing before the surface's pixels are read directly.
    cairo_surface_flush(s.get());
    return s;
  }
  std::uint32_t at(int x, int y) { return pixelAt(target_.get(), x, y); }

  struct Probe {
    int x, y;
    std::uint32_t want;
    // The default allows for rounding in blends. Tests of hard edges pass 0, and those of
    // anti-aliased edges pass more.
    int tolerance = 3;
  };
  void expectPixels(cairo_surface_t* s, std::initializer_list<Probe> probes) {
    for (const Probe& p : probes) {
      std::uint32_t got = pixelAt(s, p.x, p.y);
      EXPECT_TRUE(near(got, p.want, p.tolerance))
          << "at " << p.x << "," << p.y << ": " << hex(got) << " instead of " << hex(p.want);
    }
  }
  // The ASSERT stops this helper at the first differing pixel, which avoids up to 1200 messages
  // for one bad frame. It returns from the helper only: the calling test goes on, so a loop over
  // steps still reports on its later steps.
  void expectSameAsFresh() {
    SurfacePtr f = fresh();
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        ASSERT_TRUE(near(at(x, y), pixelAt(f.get(), x, y), 1))
            << "at " << x << "," << y << ": " << hex(at(x, y)) << " instead of "
            << hex(pixelAt(f.get(), x, y));
  }

  // Declared before the stage and the renderer, so it is constructed before them and destroyed
  // after them. Keep it first.
  Loop loop_;
  std::shared_ptr<Stage> stage_;
  SurfacePtr target_;
  StageRenderer renderer_;
};

TEST_F(RenderTest, FilledRectangleHasExactEdges) {
  stage_->addChild(rectShape(10, 5, 20, 10, 0xFF0000));
  frame();
  // The rectangle covers columns 10 to 29 and rows 5 to 14. The probes take the first and last
  // covered pixels and their neighbours just outside, with no tolerance, so an edge off by even
  // part of a pixel fails.
  expectPixels(target_.get(), {{10, 5, kRed, 0},
                               {29, 14, kRed, 0},
                               {20, 10, kRed, 0},
                               {9, 5, kWhite, 0},
                               {30, 14, kWhite, 0},
                               {10, 4, kWhite, 0},
                               {10, 15, kWhite, 0}});
}

TEST_F(RenderTest, ThreePixelStrokeWithRoundCaps) {
  auto s = make<Shape>();
  // Only width and colour are given, so the round ends probed below come from lineStyle's
  // defaults.
  s->graphics().lineStyle(3, 0x0000FF);
  s->graphics().moveTo(10, 15);
  s->graphics().lineTo(30, 15);
  stage_->addChild(s);
  frame();
  // The line covers y 13.5..16.5; a round cap of radius 1.5 reaches x 8.5 at the middle.
  expectPixels(target_.get(), {{20, 14, kBlue, 0},
                               {20, 15, kBlue, 0},
                               {20, 12, kWhite, 0},
                               {20, 17, kWhite, 0},
                               {9, 14, kBlue, 40},
                               {9, 15, kBlue, 40},
                               {31, 15, 0xFF9F9FFF, 40},
                               {7, 15, kWhite, 0},
                               {32, 15, kWhite, 0}});
  // Rows 13 and 16 are half covered.
  EXPECT_TRUE(near(at(20, 13), 0xFF7F7FFF, 10)) << hex(at(20, 13));
}

TEST_F(RenderTest, MiterSpikesAreDrawnWholeFromFrameToFrame) {
  auto s = make<Shape>();
  // Half the line width is 2, and each leg runs 7 across for 15 down, so the miter tip stands 2 /
  // sin(atan(7/15)), about 4.7, above the corner at y 10: near y 5.3. The miter ratio is about
  // 2.4, under the limit of 10, so the corner is not cut to a bevel.
  s->graphics().lineStyle(4, 0x000000, 1, LineCaps::None, LineJoints::Miter, 10);
  s->graphics().moveTo(5, 25);
  s->graphics().lineTo(12, 10);
  s->graphics().lineTo(19, 25);
  stage_->addChild(s);
  // A leaf is drawn directly when first seen and can be kept as pixels only from a later draw.
  // Repeating the frame therefore compares both ways with a fresh drawing; a raster sized without
  // the spike would cut it off in a later frame.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    renderer_.render(*stage_, target_.get(), {}, true);
    expectSameAsFresh();
  }
  // The spike reaches above the segments' own bounds.
  EXPECT_LT(redOf(at(12, 7)), 128u) << hex(at(12, 7));
  // The move must also clear the old spike. Damage computed from bounds that are too small would
  // leave its tip behind at x 12.
  s->setX(10);
  frame();
  expectSameAsFresh();
}

TEST_F(RenderTest, ColourTransformAndAlphaGoDownTheTree) {
  auto outer = make<MovieClip>();
  auto inner = make<MovieClip>();
  inner->addChild(rectShape(0, 0, 20, 30, 0xFFFFFF));
  inner->addChild(rectShape(20, 0, 20, 30, 0x0000FF));
  // The tint sits on the inner clip and the alpha on the outer one, so a leaf gets the right
  // colour only if both are combined on the way down. For the white half, green is 255 * 0 = 0
  // after the tint, and 0.5 * 0 + 0.5 * 255 gives about 0x80 over the stage.
  ColorTransform red;
  red.greenMultiplier = red.blueMultiplier = 0;
  red.redOffset = 0;
  inner->setColorTransform(red);
  outer->addChild(inner);
  outer->setAlpha(0.5);
  stage_->addChild(outer);
  frame();
  // White tinted to red, then half over the white stage; blue loses everything to the tint.
  expectPixels(target_.get(), {{5, 5, 0xFFFF8080, 2}, {30, 5, 0xFF808080, 2}});
}

TEST_F(RenderTest, ColourOffsetTintsAClip) {
  auto clip = make<MovieClip>();
  clip->addChild(rectShape(5, 5, 10, 10, 0x000000));
  ColorTransform tint;
  // With the multipliers at zero the shape's own colour drops out and the offset alone decides:
  // green is 0 * 0 + 255. The art is black, so multipliers by themselves could never produce this
  // result.
  tint.redMultiplier = tint.greenMultiplier = tint.blueMultiplier = 0;
  tint.greenOffset = 255;
  clip->setColorTransform(tint);
  stage_->addChild(clip);
  frame();
  expectPixels(target_.get(), {{8, 8, kGreen, 0}, {20, 20, kWhite, 0}});
}

TEST_F(RenderTest, DropShadowFallsAtItsAngleAndDistance) {
  auto clip = make<MovieClip>();
  clip->addChild(rectShape(5, 5, 10, 10, 0x000000));
  DropShadowFilter f;
  f.color = 0xFF0000;
  // The square covers x 5 to 15 and its shadow x 11 to 21. The part from 11 to 15 lies under the
  // square, which leaves columns 15 to 20 showing red and column 22 clear.
  f.distance = 6;
  f.angle = 0;  // to the right
  f.blurX = f.blurY = 0;
  clip->setFilters({f});
  stage_->addChild(clip);
  frame();
  // The object over its shadow, the shadow 6 px to the right, nothing above or to the left.
  expectPixels(target_.get(), {{10, 10, kBlack, 0},
                               {18, 10, kRed, 3},
                               {20, 10, kRed, 3},
                               {22, 10, kWhite, 3},
                               {3, 10, kWhite, 0},
                               {10, 3, kWhite, 0}});
}

TEST_F(RenderTest, BlurredShadowFadesOut) {
  auto clip = make<MovieClip>();
  clip->addChild(rectShape(5, 5, 10, 10, 0x000000));
  DropShadowFilter f;
  f.distance = 4;
  f.angle = 90;  // downwards
  f.alpha = 1;
  // The unblurred shadow would cover y 9 to 19. Row 16 is inside it and below the square, row 22
  // is in the blurred fringe, and row 28 is beyond the blur's reach.
  f.blurX = f.blurY = 6;
  f.quality = 2;
  clip->setFilters({f});
  stage_->addChild(clip);
  frame();
  // This local near hides the pixel comparison function of the same name for the rest of the test.
  const std::uint32_t near = at(10, 16), far = at(10, 22), gone = at(10, 28);
  EXPECT_LT(redOf(near), 200u) << hex(near);
  EXPECT_GT(redOf(far), redOf(near)) << hex(far);
  EXPECT_EQ(gone, kWhite) << hex(gone);
  EXPECT_EQ(at(30, 10), kWhite);
}

TEST_F(RenderTest, MaskShowsOnlyWhereItPaints) {
  auto clip = make<MovieClip>();
  clip->addChild(rectShape(0, 0, 40, 30, 0xFF0000));
  // The mask is invisible art in its own right: faint, and its colour does not matter.
  auto mask = rectShape(0, 0, 20, 30, 0x00FF00, 0.2);
  mask->setX(5);
  stage_->addChild(clip);
  // The mask is a later sibling of the clip, yet none of its green may appear, and its 0.2 alpha
  // must not thin the red: the probes inside it expect pure red with no tolerance.
  stage_->addChild(mask);
  clip->setMask(mask);
  frame();
  expectPixels(target_.get(), {{4, 10, kWhite, 0},
                               {5, 10, kRed, 0},
                               {24, 10, kRed, 0},
                               {25, 10, kWhite, 0},
                               {35, 10, kWhite, 0}});
}

TEST_F(RenderTest, MaskInsideMovedClipsFollowsBothTransforms) {
  auto page = make<MovieClip>();
  page->setPosition(2, 1);
  // Drawn before: a turned, scaled picture leaves its own matrix behind in Cairo.
  auto turned = make<Bitmap>(RasterPicture::fromPng(test::pngBytes(4, 4, kGreen)), true);
  turned->setRotation(30);
  turned->setScaleX(1.5);
  // Far enough off the top left corner that none of its green reaches the stage; only the state it
  // leaves matters.
  turned->setPosition(-20, -20);
  page->addChild(turned);
  auto masked = make<MovieClip>();
  masked->addChild(rectShape(0, 0, 20, 20, 0xFF0000));
  // The last child drawn before the masked content is complete has its own rotation and scale. The
  // mask must still be placed by its own transform, not by whatever matrix this child drew with.
  auto skewed = rectShape(0, 0, 1, 1, 0xFF0000);
  skewed->setRotation(10);
  skewed->setScaleY(1.5);
  masked->addChild(skewed);
  masked->setPosition(10, 5);
  auto mask = make<Shape>();
  mask->graphics().beginFill(0);
  mask->graphics().drawRect(5, 5, 10, 10);
  mask->graphics().endFill();
  mask->setPosition(10, 5);
  page->addChild(masked);
  page->addChild(mask);
  // The masked red covers 12 to 32 across and 6 to 26 down on the stage. The probe at 12,7 is thus
  // inside the art but outside the mask, so it turns red if the mask is ignored.
  stage_->addChild(page);
  masked->setMask(mask);
  frame();
  // The mask's square lies at 17..27 x 11..21 on the stage.
  expectPixels(target_.get(), {{17, 11, kRed, 0},
                               {26, 20, kRed, 0},
                               {16, 11, kWhite, 0},
                               {27, 20, kWhite, 0},
                               {12, 7, kWhite, 0}});
  // Goes through drawWhole on a new renderer, so masking is checked there as well as in render.
  SurfacePtr whole = fresh();
  expectPixels(whole.get(), {{17, 11, kRed, 0}, {16, 11, kWhite, 0}});
  // A round mask.
  mask->graphics().clear();
  mask->graphics().beginFill(0);
  // On the stage the centre is 22,16. The old square's corner at 17,11 is about 7 away, outside
  // the radius of 5, so it must turn white. Only the mask's graphics changed, and that alone has
  // to cause the redraw.
  mask->graphics().drawCircle(10, 10, 5);
  mask->graphics().endFill();
  frame();
  expectPixels(target_.get(), {{22, 16, kRed, 0}, {17, 11, kWhite, 0}});
}

TEST_F(RenderTest, ChineseTextIsDrawn) {
  // Returns one flag per pixel in row order, so two texts can be compared by shape and not just by
  // amount of ink. The stage is emptied first, or the previous field would count too.
  auto count = [&](std::string_view text) {
    auto field = make<TextField>(TextFieldType::Dynamic);
    field->setBoxSize(kW, kH);
    TextStyle style;
    style.size = 16;
    field->setStyle(style);
    field->setText(std::string(text));
    while (stage_->numChildren()) stage_->removeChildAt(0);
    stage_->addChild(field);
    frame();
    std::vector<bool> dark;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) dark.push_back(redOf(at(x, y)) < 128);
    return dark;
  };
  const std::vector<bool> a = count("你好"), b = count("世界");
  const auto inked = [](const std::vector<bool>& v) {
    return std::count(v.begin(), v.end(), true);
  };
  EXPECT_GT(inked(a), 20);
  EXPECT_GT(inked(b), 20);
  // Real glyphs, not the same missing-glyph box twice.
  EXPECT_NE(a, b);
}

TEST_F(RenderTest, BitmapScaledWithoutSmoothingKeepsHardEdges) {
  std::shared_ptr<const RasterPicture> pic = RasterPicture::fromPng(test::pngBytes(4, 4, kGreen));
  ASSERT_TRUE(pic);
  auto bmp = make<Bitmap>(pic, false);
  // Scaled by 2, the 4 pixel picture covers 5 to 13 both ways. Smoothing would blend the border
  // pixels at 5 and 12 with what lies outside, which the zero tolerance does not allow.
  bmp->setPosition(5, 5);
  bmp->setScaleX(2);
  bmp->setScaleY(2);
  stage_->addChild(bmp);
  frame();
  expectPixels(target_.get(),
               {{5, 5, kGreen, 0}, {12, 12, kGreen, 0}, {13, 13, kWhite, 0}, {4, 4, kWhite, 0}});
}

TEST_F(RenderTest, SvgPictureIsDrawn) {
  const std::string_view svg =
      "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
      "<rect width='10' height='10' fill='#0000ff'/></svg>";
  auto pic = SvgPicture::fromBytes({reinterpret_cast<const std::uint8_t*>(svg.data()), svg.size()});
  ASSERT_TRUE(pic);
  auto bmp = make<Bitmap>(pic, true);
  bmp->setPosition(10, 10);
  stage_->addChild(bmp);
  frame();
  expectPixels(target_.get(), {{15, 15, kBlue, 2}, {25, 25, kWhite, 0}});
}

TEST_F(RenderTest, ButtonShowsItsUpLook) {
  // The first look is the one shown at rest and the second the one under the pointer, as the next
  // test shows. They differ in colour so that a probe can tell which was drawn.
  auto button =
      make<SimpleButton>(rectShape(0, 0, 10, 10, 0x0000FF), rectShape(0, 0, 10, 10, 0xFF0000),
                         nullptr, rectShape(0, 0, 10, 10, 0));
  button->setPosition(5, 5);
  stage_->addChild(button);
  frame();
  expectPixels(target_.get(), {{8, 8, kBlue, 0}, {20, 8, kWhite, 0}});
}

TEST_F(RenderTest, ButtonLookFollowsThePointer) {
  auto button =
      make<SimpleButton>(rectShape(0, 0, 10, 10, 0x0000FF), rectShape(0, 0, 10, 10, 0xFF0000),
                         nullptr, rectShape(0, 0, 10, 10, 0));
  button->setPosition(5, 5);
  stage_->addChild(button);
  frame();
  // 8,8 is inside the button, which covers 5 to 15 both ways; 30,25 below is outside. No display
  // property is set here, so the non-empty frame shows that a change of look by itself marks the
  // area for redrawing.
  loop_.runTask([&] { stage_->pointerMove({8, 8}); });
  EXPECT_FALSE(frame().empty());
  expectPixels(target_.get(), {{8, 8, kRed, 0}});
  loop_.runTask([&] { stage_->pointerMove({30, 25}); });
  frame();
  expectPixels(target_.get(), {{8, 8, kBlue, 0}});
  expectSameAsFresh();
}

TEST_F(RenderTest, ExactFitStretchesBothWays) {
  stage_->addChild(rectShape(10, 10, 10, 10, 0xFF0000));
  // Twice as wide to hold the stretched scene. With the matrix below, x 10 to 20 becomes 20 to 40
  // while y keeps 10 to 20.
  target_ = makeImageSurface(kW * 2, kH);
  Matrix fit{2, 0, 0, 1, 0, 0};
  frame(fit);
  expectPixels(target_.get(),
               {{20, 10, kRed, 0}, {39, 19, kRed, 0}, {40, 15, kWhite, 0}, {19, 15, kWhite, 0}});
}

// Redrawing only what changed.
TEST_F(RenderTest, UnchangedFrameDrawsNothing) {
  stage_->addChild(rectShape(10, 5, 20, 10, 0xFF0000));
  EXPECT_FALSE(frame().empty());
  // The counter is checked as well as the returned rectangles, so a frame that draws but reports
  // nothing is also caught.
  const auto drawn = renderer_.framesDrawn();
  EXPECT_TRUE(frame().empty());
  EXPECT_TRUE(frame().empty());
  EXPECT_EQ(renderer_.framesDrawn(), drawn);
}

TEST_F(RenderTest, MovedShapeRedrawsOldAndNewPlaceOnly) {
  auto moving = rectShape(0, 0, 5, 5, 0x0000FF);
  stage_->addChild(rectShape(0, 0, 40, 30, 0xFFFF00));
  stage_->addChild(moving);
  frame();
  moving->setPosition(10, 10);
  std::vector<PixelRect> rects = frame();
  ASSERT_FALSE(rects.empty());
  long long area = 0;
  for (const PixelRect& r : rects) area += r.area();
  // The two places are 25 pixels each, and even one box around both is 15 * 15 = 225. The limit of
  // 600 leaves room for margins and merging but fails a redraw of the whole stage.
  EXPECT_LT(area, kW * kH / 2);
  expectSameAsFresh();
}

TEST_F(RenderTest, PartialRedrawsMatchAFreshDrawing) {
  auto clip = make<MovieClip>();
  auto a = rectShape(0, 0, 8, 8, 0xFF0000);
  auto b = rectShape(0, 0, 8, 8, 0x00FF00);
  clip->addChild(a);
  clip->addChild(b);
  stage_->addChild(clip);
  // An ordinary black square above the clip until step 4 turns it into a mask. That step must then
  // repaint everything the square covered, including parts where the clip has no content.
  auto mask = rectShape(0, 0, 30, 30, 0);
  stage_->addChild(mask);
  frame();
  // The changes build on one another, so their order matters. One frame follows each change, so
  // damage missed by a change shows up under its own step number, counted from 0, and is not
  // covered by a later redraw.
  const std::vector<std::function<void()>> steps = {
      [&] { b->setPosition(12, 6); },
      [&] { clip->setPosition(3, 2); },
      [&] { clip->setChildIndex(a, 1); },
      [&] { clip->setAlpha(0.5); },
      [&] { clip->setMask(mask); },
      [&] { mask->setX(-20); },
      [&] { clip->setFilters({DropShadowFilter{}}); },
      [&] { a->setPosition(20, 15); },
      [&] { b->setVisible(false); },
      [&] { clip->removeChild(a); },
      [&] { clip->setMask(nullptr); },
      [&] { stage_->removeChild(clip); },
  };
  int step = 0;
  for (const auto& change : steps) {
    change();
    frame();
    SCOPED_TRACE("step " + std::to_string(step++));
    expectSameAsFresh();
  }
}

TEST_F(RenderTest, ContentKeptAsPixelsLooksTheSame) {
  auto s = make<Shape>();
  s->graphics().lineStyle(2.5, 0x0000FF);
  s->graphics().beginFill(0xFFAA00);
  s->graphics().drawCircle(10, 10, 7);
  s->graphics().endFill();
  // Fractional position and rotation put the edges between pixels. Kept pixels copied at a rounded
  // offset would differ from the direct drawing by more than the tolerance of 1.
  s->setPosition(3.3, 2.6);
  s->setRotation(20);
  auto field = make<TextField>(TextFieldType::Dynamic);
  field->setBoxSize(30, 20);
  field->setText("字 A");
  field->setPosition(12.5, 9.25);
  stage_->addChild(s);
  stage_->addChild(field);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    renderer_.render(*stage_, target_.get(), {}, true);
    expectSameAsFresh();
  }
  // Without this check the comparisons above would also pass if nothing had been kept and each
  // frame had been drawn directly.
  EXPECT_GT(renderer_.leaves().rasterCount(), 0u);
  // A changed text shows at once, not the kept pixels.
  field->setText("B");
  renderer_.render(*stage_, target_.get(), {}, true);
  expectSameAsFresh();
  s->graphics().clear();
  // No redraw is asked for here, unlike the calls above, so clearing the graphics must itself
  // invalidate both the kept raster and the area on the target.
  frame();
  expectSameAsFresh();
}

// Dark pixels inside a device rectangle of the target.
int inkIn(cairo_surface_t* s, int x0, int y0, int x1, int y1) {
  int n = 0;
  // x1 and y1 are excluded, and each comparison adds 0 or 1.
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += redOf(pixelAt(s, x, y)) < 128;
  return n;
}

TEST_F(RenderTest, InputFieldShowsCaretCompositionAndTypedText) {
  auto field = make<TextField>(TextFieldType::Input);
  field->setBoxSize(30, 22);
  TextStyle style;
  style.size = 14;
  field->setStyle(style);
  field->setPosition(5, 4);
  stage_->addChild(field);
  // Every count also checks the partial redraw against a fresh drawing, so a caret or composition
  // left behind is caught even where the ink count alone would pass. The rectangle is the field's
  // box: 5,4 plus 30 by 22.
  auto ink = [&] {
    frame();
    expectSameAsFresh();
    return inkIn(target_.get(), 5, 4, 35, 26);
  };
  EXPECT_EQ(ink(), 0) << "an empty field without the focus shows nothing";
  stage_->setFocus(field.get());
  // Baseline for the later counts. The margin of 10 over it demands a glyph's worth of ink, more
  // than a slightly changed caret would give.
  const int caret = ink();
  EXPECT_GT(caret, 0) << "the caret of an empty focused field";
  stage_->textComposition("字");
  const int composing = ink();
  EXPECT_GT(composing, caret + 10) << "the composition is shown in place";
  stage_->textInput("字");
  // The committed character must replace the composition. Were the composed text kept as well, the
  // field would hold the character twice.
  EXPECT_EQ(field->text(), "字");
  EXPECT_GT(ink(), caret + 10);
  stage_->setFocus(nullptr);
  const int unfocused = ink();
  EXPECT_GT(unfocused, 10) << "the text stays";
  stage_->setFocus(field.get());
  EXPECT_GT(ink(), unfocused) << "the caret returns with the focus";
}

}  // namespace
}  // namespace lectern::rt
