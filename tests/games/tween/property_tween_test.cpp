// The property tween: linear values between the frames, exact targets and one end call at the
// end, pause and resume keeping the place, and an object that goes away mid-way.
#include "games/tween/property_tween.h"

#include <gtest/gtest.h>

#include "runtime/display/movie_clip.h"
#include "support/test_leaf.h"
#include "support/test_stage.h"

namespace lectern::games {
namespace {

using rt::make;

class PropertyTweenTest : public ::testing::Test {
 protected:
  test::TestStage t;  // 24 frames a second
  std::shared_ptr<rt::MovieClip> clip = make<rt::MovieClip>();
  int steps = 0, ends = 0;

  PropertyTweenTest() {
    clip->addChild(test::rect(0, 0, 10, 10));
    t.stage().addChild(clip);
  }
  std::shared_ptr<PropertyTween> tween(double seconds) {
    return PropertyTween::start(
        clip, seconds, {100.0, 50.0, 2.0, std::nullopt}, [this] { ++steps; }, [this] { ++ends; });
  }
};

TEST_F(PropertyTweenTest, ValuesMoveLinearlyAndEndExactlyOnce) {
  auto running = tween(1);
  t.advance(500);
  EXPECT_NEAR(clip->x(), 50, 100.0 / 24);
  EXPECT_NEAR(clip->scaleX(), 1.5, 1.0 / 24);
  EXPECT_DOUBLE_EQ(clip->scaleY(), 1);  // not tweened
  EXPECT_GT(steps, 0);
  EXPECT_EQ(ends, 0);
  t.advance(600);
  EXPECT_DOUBLE_EQ(clip->x(), 100);
  EXPECT_DOUBLE_EQ(clip->y(), 50);
  EXPECT_DOUBLE_EQ(clip->scaleX(), 2);
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(running->finished());
  t.advance(500);
  EXPECT_EQ(ends, 1);
}

TEST_F(PropertyTweenTest, APauseKeepsThePlaceUntilTheResume) {
  auto running = tween(1);
  t.advance(500);
  running->pause();
  const double held = clip->x();
  t.advance(2000);
  EXPECT_DOUBLE_EQ(clip->x(), held);
  EXPECT_EQ(ends, 0);
  running->resume();
  t.advance(400);
  EXPECT_EQ(ends, 0);
  t.advance(200);
  EXPECT_EQ(ends, 1);
}

TEST_F(PropertyTweenTest, ATweenWhoseObjectHasGoneNeverStepsAgain) {
  std::weak_ptr<PropertyTween> running = tween(1);
  t.advance(200);
  const int before = steps;
  t.stage().removeChild(clip);
  clip.reset();
  t.advance(100);  // the object is freed once the current task has ended
  const int freed = steps;
  EXPECT_LE(freed - before, 1);
  t.advance(2000);
  EXPECT_EQ(steps, freed);
  EXPECT_EQ(ends, 0);
  EXPECT_TRUE(running.expired());
}

}  // namespace
}  // namespace lectern::games
