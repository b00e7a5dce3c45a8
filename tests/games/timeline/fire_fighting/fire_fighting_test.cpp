// The two-stage fire-fighting game on the sample book's module: the right item and its own
// animation before stage 2, fires pressed once each (the arrow counting for its fire), a second
// fire during a pour, the sixth fire ending the game with the smoke, the music clip with the
// focus, and replay.
#include "games/timeline/fire_fighting/fire_fighting.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "games/game_test_modules.h"
#include "runtime/display/event.h"
#include "runtime/display/movie_clip.h"
#include "runtime/module/loader.h"
#include "support/test_stage.h"

namespace lectern::games {
namespace {

using rt::make;

// Plays the fire-fighting game from its intro to the end screen and back, waiting at each step for
// as many frames as the clip concerned has. Stage one is a drag of an item onto hitMc; stage two
// opens only after the feedback clip and then the item's own animation have run. From there each
// press on a fire starts a pour, whose end puts the fire out. The helpers follow this order, so
// the tests about fires call toStageTwo first.
class FireFightingTest : public ::testing::Test {
 protected:
  test::TestStage t;
  std::shared_ptr<rt::Loader> loader = make<rt::Loader>();
  FireFighting* game = nullptr;

  void SetUp() override {
    static const testing::Bytes bytes = testing::packBookFolder("game/fire");
    t.stage().addChild(loader);
    loader->loadBytes(bytes);
    t.advance(1);
    game = dynamic_cast<FireFighting*>(loader->content().get());
    ASSERT_NE(game, nullptr);
    // No play button is clicked here: the intro starts by itself and leads to stage one.
    t.frames(clip("ani1")->totalFrames() + 1);
    ASSERT_EQ(game->currentFrame(), FireFighting::kStageOneFrame);
  }
  std::shared_ptr<rt::MovieClip> clip(std::string_view name) {
    return game->childAs<rt::MovieClip>(name);
  }
  void dropOnTarget(const char* name) {
    const rt::Point from = t.centreOf(*clip(name));
    const rt::Point to = t.centreOf(*clip("hitMc"));
    t.press(from.x, from.y);
    t.move(to.x, to.y);
    t.release(to.x, to.y);
  }
  void toStageTwo() {
    dropOnTarget("a1");
    // The two waits cannot be swapped or merged into the longer one: a1 goes on with its own
    // animation only once the feedback is over, and its end opens stage two.
    t.frames(clip("rightsound")->totalFrames());
    t.frames(clip("a1")->totalFrames());
    ASSERT_EQ(game->currentFrame(), FireFighting::kStageTwoFrame);
  }
  void pressFire(int k) {
    const rt::Point p = t.centreOf(*clip("fire" + std::to_string(k)));
    t.press(p.x, p.y + 10);
    t.release(p.x, p.y + 10);
  }
  std::shared_ptr<rt::MovieClip> mov() { return clip("water")->childAs<rt::MovieClip>("mov"); }
  // The length is read before the frames run, so the clip is looked up while it is still on the
  // stage, even when this pour ends the game.
  void pourEnds() { t.frames(mov()->totalFrames()); }
};

TEST_F(FireFightingTest, StageTwoFollowsTheRightItemsFeedbackAndOwnAnimation) {
  testing::writeStagePicture(t.stage(), "game_fire1.png");
  EXPECT_TRUE(clip("bgm")->isPlaying());
  dropOnTarget("a2");
  EXPECT_TRUE(clip("wrongsound")->isPlaying());
  dropOnTarget("a1");
  EXPECT_EQ(clip("a1")->currentFrame(), 2);
  t.logs().clear();
  t.frames(clip("rightsound")->totalFrames());
  // The message still carries the old number, while nowStage() already returns 2. The root stays
  // on the stage one frame until the item's animation is done.
  EXPECT_TRUE(t.logs().contains("_nowStage 1"));
  EXPECT_EQ(game->nowStage(), 2);
  EXPECT_EQ(game->currentFrame(), FireFighting::kStageOneFrame);
  // The item waited on frame 2 during the feedback; frame 3 or later shows that it has started to
  // move on.
  EXPECT_GE(clip("a1")->currentFrame(), 3);
  t.frames(clip("a1")->totalFrames());
  EXPECT_EQ(game->currentFrame(), FireFighting::kStageTwoFrame);
  EXPECT_TRUE(t.logs().contains("reset"));
}

TEST_F(FireFightingTest, EachFireCountsOnceAndGoesOutWhenThePourEnds) {
  toStageTwo();
  testing::writeStagePicture(t.stage(), "game_fire2.png");
  pressFire(1);
  EXPECT_EQ(game->matches(), 1);
  EXPECT_EQ(clip("water")->currentFrame(), 2);
  EXPECT_TRUE(mov()->isPlaying());
  EXPECT_EQ(game->fireItem(), clip("fire1").get());
  // Pressed again while the pour still runs and the fire is still visible: it must not be counted
  // a second time.
  pressFire(1);
  EXPECT_EQ(game->matches(), 1);
  pourEnds();
  EXPECT_FALSE(clip("fire1")->visible());
  // The pour clip is rewound for the next fire, while its parent stays on frame 2.
  EXPECT_EQ(mov()->currentFrame(), 1);
  EXPECT_EQ(clip("water")->currentFrame(), 2);
  t.press(680, 60);  // no fire there
  t.release(680, 60);
  EXPECT_EQ(game->matches(), 1);

  // The arrow is a child of the fire, and the press has to be credited to fire3 and not to the
  // arrow itself.
  const rt::Point arrow = t.centreOf(*clip("fire3")->childAs<rt::DisplayObject>("arrow"));
  t.press(arrow.x, arrow.y);
  t.release(arrow.x, arrow.y);
  EXPECT_EQ(game->matches(), 2);
  EXPECT_EQ(game->fireItem(), clip("fire3").get());
}

TEST_F(FireFightingTest, ASecondFireDuringAPourIsTheOneThatGoesOut) {
  toStageTwo();
  pressFire(2);
  t.frames(4);
  pressFire(4);
  EXPECT_EQ(game->matches(), 2);
  pourEnds();
  EXPECT_FALSE(clip("fire4")->visible());
  // Both fires were counted, but the end of the pour hides only the one pressed last. Fire 2 stays
  // in view with its mouse input off, so it cannot be counted again.
  EXPECT_TRUE(clip("fire2")->visible());
  EXPECT_FALSE(clip("fire2")->mouseEnabled());
}

TEST_F(FireFightingTest, TheSixthFireClearsTheSmokeAndEndsTheGame) {
  toStageTwo();
  for (int k = 1; k <= 6; ++k) {
    pressFire(k);
    // The sixth pour is left running, to show that the count alone does not end the game.
    if (k < 6) pourEnds();
  }
  EXPECT_EQ(game->currentFrame(), FireFighting::kStageTwoFrame);
  // Fetched before the jump to the end frame, so that the check does not depend on finding the
  // clip by name there.
  auto smoke = clip("smoke");
  pourEnds();
  EXPECT_FALSE(smoke->visible());
  EXPECT_EQ(game->currentFrame(), game->endFrame());
  EXPECT_TRUE(clip("ani2")->isPlaying());
  ASSERT_TRUE(t.clickNamed("next"));
  EXPECT_EQ(game->currentFrame(), 1);
  EXPECT_EQ(game->nowStage(), 1);
  EXPECT_TRUE(clip("bgm")->isPlaying());
}

TEST_F(FireFightingTest, TheMusicClipPausesWithTheFocus) {
  auto bgm = clip("bgm");
  t.deactivate();
  EXPECT_FALSE(bgm->isPlaying());
  t.activate();
  EXPECT_TRUE(bgm->isPlaying());
  toStageTwo();
  // The fixture still holds the loader, so the module is not destroyed here. The stage's listener
  // has to go because the module left the stage.
  t.stage().removeChild(loader);
  EXPECT_FALSE(t.stage().hasListener(rt::Event::kMouseDown));
}

}  // namespace
}  // namespace lectern::games
