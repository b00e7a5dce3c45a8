// The stepper module on the sample book's module: the start on the root's first frame, next and
// previous at the ends, numbered views, other buttons and clips inside the views.
#include "games/stepper/stepper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "games/game_test_modules.h"
#include "runtime/display/movie_clip.h"
#include "runtime/module/loader.h"
#include "support/test_stage.h"

namespace lectern::games {
namespace {

using rt::make;

// Tests how a button's name is turned into a view number, then drives the stepper by clicking
// named children of mainMc. A view is a frame of that clip, which stands still while the animation
// inside the view runs by itself. So the tests watch two things apart: the frame of mainMc and
// whether the current view's animation plays.
TEST(StepperViewTest, TheNumberAfterBtnNamesTheView) {
  struct Case {
    const char* name;
    std::optional<int> view;
  };
  // The prefix may stand anywhere in the name, as in my_btn_2, but everything after it must be
  // digits, so 2a is refused. Zero is a number like any other here, which is why no number is an
  // empty optional and not 0.
  const Case cases[] = {{"btn_3", 3},           {"btn_12", 12},           {"my_btn_2", 2},
                        {"btn_", std::nullopt}, {"btn_x", std::nullopt},  {"btn_2a", std::nullopt},
                        {"btn_0", 0},           {"nextBtn", std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Stepper::viewOf(c.name), c.view);
  }
}

class StepperTest : public ::testing::Test {
 protected:
  test::TestStage t;
  std::shared_ptr<rt::Loader> loader = make<rt::Loader>();
  rt::MovieClip* root = nullptr;
  std::shared_ptr<rt::MovieClip> main;

  void SetUp() override {
    static const testing::Bytes bytes = testing::packBookFolder("game/stepper");
    t.stage().addChild(loader);
    loader->loadBytes(bytes);
    t.advance(1);
    root = loader->content().get();
    ASSERT_TRUE(dynamic_cast<Stepper*>(root));
    main = root->childAs<rt::MovieClip>("mainMc");
    ASSERT_TRUE(main);
    t.frames(3);
  }
  std::shared_ptr<rt::MovieClip> anim() {
    // The name follows the current frame, so on view 2 this is anim2. Call it again after each
    // change of view, as a kept pointer would still be the old view's clip.
    return main->childAs<rt::MovieClip>("anim" + std::to_string(main->currentFrame()));
  }
  void click(const char* name) { ASSERT_TRUE(t.clickNamed(std::string("mainMc.") + name)); }
};

TEST_F(StepperTest, TheFirstFrameStartsOnViewOneWithItsAnimationRunning) {
  EXPECT_FALSE(root->isPlaying());
  EXPECT_EQ(main->currentFrame(), 1);
  EXPECT_FALSE(main->isPlaying());
  ASSERT_TRUE(anim());
  EXPECT_TRUE(anim()->isPlaying());
}

TEST_F(StepperTest, NextAndPreviousStopAtTheEndsButStillStopTheAnimations) {
  // There is no view before the first, so the frame stays, but the click still stops the
  // animation.
  click("prevBtn");
  EXPECT_EQ(main->currentFrame(), 1);
  EXPECT_FALSE(anim()->isPlaying());
  for (int view = 2; view <= 4; ++view) {
    click("nextBtn");
    EXPECT_EQ(main->currentFrame(), view);
    EXPECT_FALSE(main->isPlaying());
    testing::writeStagePicture(t.stage(), "game_stepper" + std::to_string(view) + ".png");
  }
  // Gives the animation of view 4 time to be running, so that the stop seen below comes from the
  // next click.
  t.frames(2);
  ASSERT_TRUE(anim()->isPlaying());
  click("nextBtn");
  EXPECT_EQ(main->currentFrame(), 4);
  EXPECT_FALSE(anim()->isPlaying());
  click("prevBtn");
  EXPECT_EQ(main->currentFrame(), 3);
}

TEST_F(StepperTest, ANumberedButtonGoesStraightToItsView) {
  click("btn_3");
  EXPECT_EQ(main->currentFrame(), 3);
  // Had mainMc been left playing after the jump, it would have moved off view 3 by now.
  t.frames(5);
  EXPECT_EQ(main->currentFrame(), 3);
}

TEST_F(StepperTest, AnotherButtonOnlyStopsAndAClipDoesNothing) {
  // The new name has no btn_ number, which turns a numbered button into one that leads to no view.
  main->childAs<rt::DisplayObject>("btn_4")->setName("soundBtn");
  click("soundBtn");
  EXPECT_EQ(main->currentFrame(), 1);
  EXPECT_FALSE(anim()->isPlaying());

  click("btn_2");
  t.frames(2);
  ASSERT_TRUE(anim()->isPlaying());
  // The target is a clip and not a button, so unlike soundBtn above it must not even stop the
  // animation.
  click("anim2");
  EXPECT_TRUE(anim()->isPlaying());
  EXPECT_EQ(main->currentFrame(), 2);
}

}  // namespace
}  // namespace lectern::games
