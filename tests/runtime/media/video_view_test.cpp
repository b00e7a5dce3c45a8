/*
 * Checks a VideoView with no picture: its box, its scaling when resized, unusable sizes, and the
 * change counter that smoothing moves.
 */
#include <gtest/gtest.h>

#include "runtime/media/video_view.h"

namespace lectern::rt {
namespace {

TEST(VideoViewTest, ItsBoxIsItsContentWithOrWithoutAPicture) {
  auto view = make<VideoView>(400, 300);
  EXPECT_DOUBLE_EQ(view->width(), 400);
  EXPECT_DOUBLE_EQ(view->height(), 300);
  EXPECT_TRUE(view->contentHit({399, 299}));
  EXPECT_FALSE(view->contentHit({401, 10}));
  EXPECT_EQ(view->frame(), nullptr);
  EXPECT_EQ(view->videoWidth(), 0);
  EXPECT_EQ(view->videoHeight(), 0);
}

TEST(VideoViewTest, SettingItsSizeScalesIt) {
  auto view = make<VideoView>(320, 240);
  view->setWidth(160);
  view->setHeight(480);
  // 160 / 320 gives 0.5 and 480 / 240 gives 2; the box itself keeps its unscaled 320.
  EXPECT_DOUBLE_EQ(view->scaleX(), 0.5);
  EXPECT_DOUBLE_EQ(view->scaleY(), 2);
  EXPECT_DOUBLE_EQ(view->boxWidth(), 320);
}

TEST(VideoViewTest, UnusableSidesGiveAnEmptyBox) {
  // NaN needs its own case: it compares false with everything, so a plain `side <= 0` test lets it
  // through.
  for (double side : {0.0, -5.0, std::nan("")}) {
    auto view = make<VideoView>(side, 100);
    EXPECT_TRUE(view->contentBox().empty());
    EXPECT_DOUBLE_EQ(view->width(), 0);
  }
}

TEST(VideoViewTest, SmoothingIsAVisualChange) {
  auto view = make<VideoView>();
  std::uint64_t before = view->changeGeneration();
  view->setSmoothing(true);
  EXPECT_TRUE(view->smoothing());
  EXPECT_GT(view->changeGeneration(), before);
}

}  // namespace
}  // namespace lectern::rt
