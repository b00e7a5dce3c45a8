/*
 * Checks that a bitmap takes its size from its picture times its scale, that changes to it raise
 * its change generation, and that its container answers for pointer hits on it.
 */
#include "runtime/display/bitmap.h"

#include <gtest/gtest.h>

#include "runtime/display/stage.h"
#include "runtime/graphics/cairo_ptr.h"
#include "runtime/graphics/raster_picture.h"

namespace lectern::rt {
namespace {

std::shared_ptr<const RasterPicture> picture(int width, int height) {
  return std::make_shared<RasterPicture>(makeImageSurface(width, height));
}

TEST(BitmapSize, FollowsThePictureAndSettingSizeScales) {
  auto bitmap = make<Bitmap>(picture(40, 30));
  EXPECT_EQ(bitmap->width(), 40);
  EXPECT_EQ(bitmap->height(), 30);
  bitmap->setWidth(80);
  EXPECT_EQ(bitmap->scaleX(), 2);
  EXPECT_EQ(bitmap->width(), 80);

  bitmap->setPicture(picture(10, 10));
  EXPECT_EQ(bitmap->width(), 20);  // the scale stays

  // Without a picture the width is 0 whatever the scale, and not even the origin counts as
  // content.
  bitmap->setPicture(nullptr);
  EXPECT_EQ(bitmap->width(), 0);
  EXPECT_FALSE(bitmap->contentHit({0, 0}));
}

TEST(BitmapDisplay, SmoothingAndPictureChangesMarkTheBitmap) {
  auto bitmap = make<Bitmap>();
  EXPECT_FALSE(bitmap->smoothing());
  std::uint64_t before = bitmap->changeGeneration();
  bitmap->setSmoothing(true);
  EXPECT_TRUE(bitmap->smoothing());
  EXPECT_GT(bitmap->changeGeneration(), before);
  before = bitmap->changeGeneration();
  bitmap->setPicture(picture(4, 4));
  EXPECT_GT(bitmap->changeGeneration(), before);
}

TEST(BitmapPointer, HitInsideItsBoxGoesToTheContainer) {
  auto stage = Stage::create(400, 300, 24);
  auto holder = stage->addChild(make<Container>());
  auto bitmap = holder->addChild(make<Bitmap>(picture(50, 20)));
  bitmap->setPosition(10, 10);
  // Stage (30, 20) is (20, 10) in the bitmap, inside its 50 by 20 box. Stage x 70 is 60 there,
  // past the box, so the stage itself answers.
  EXPECT_EQ(stage->objectAt({30, 20}), holder.get());
  EXPECT_EQ(stage->objectAt({70, 20}), stage.get());
}

}  // namespace
}  // namespace lectern::rt
