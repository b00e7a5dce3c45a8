// The pick-the-right-picture game on the sample book's module: right and wrong drops, the
// pictures fixed after a right drop, the `next` button of the right feedback between
// questions, and the end frame coming by itself after the fourth.
#include "games/timeline/pick_right/pick_right.h"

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

// Each question has its own frame, and question 1 is on frame 2, where SetUp leaves the game after
// the intro.
class PickRightTest : public ::testing::Test {
 protected:
  test::TestStage t;
  std::shared_ptr<rt::Loader> loader = make<rt::Loader>();
  PickRight* game = nullptr;

  void SetUp() override {
    static const testing::Bytes bytes = testing::packBookFolder("game/pick");
    t.stage().addChild(loader);
    loader->loadBytes(bytes);
    t.advance(1);
    game = dynamic_cast<PickRight*>(loader->content().get());
    ASSERT_NE(game, nullptr);
    t.frames(clip("ani1")->totalFrames() + 1);
    ASSERT_EQ(game->currentFrame(), 2);
  }
  std::shared_ptr<rt::MovieClip> clip(std::string_view name) {
    return game->childAs<rt::MovieClip>(name);
  }
  // Drags the picture by its centre; the start point is read before the press, while the picture
  // is at rest.
  void dropAt(const char* name, rt::Point to) {
    const rt::Point from = t.centreOf(*clip(name));
    t.press(from.x, from.y);
    t.move(to.x, to.y);
    t.release(to.x, to.y);
  }
  // The target is looked up anew at each call, so the helper works on whichever question frame is
  // current.
  void dropOnTarget(const char* name) { dropAt(name, t.centreOf(*clip("hitMc"))); }
  void playRightToEnd() { t.frames(clip("rightsound")->totalFrames()); }
};

TEST_F(PickRightTest, OnlyTheFirstPictureOverTheTargetIsRight) {
  testing::writeStagePicture(t.stage(), "game_pick.png");
  dropOnTarget("a2");
  EXPECT_TRUE(clip("wrongsound")->isPlaying());
  EXPECT_FALSE(clip("rightsound")->isPlaying());
  // The right picture let go at a point off the target must not count as right.
  dropAt("a1", {360, 60});
  EXPECT_FALSE(clip("rightsound")->isPlaying());
  const rt::Point still = t.centreOf(*clip("a3"));
  // The feedback is still playing from the earlier drops. It is stopped by hand so that the check
  // below can only see it started again by the press and release without a move.
  clip("wrongsound")->gotoAndStop(1);
  t.press(still.x, still.y);
  t.release(still.x, still.y);
  EXPECT_TRUE(clip("wrongsound")->isPlaying());

  const double homeX = clip("a1")->x();
  // Earlier wrong drops do not block the right one. The picture then shows frame 2 at its resting
  // place, not over the target.
  dropOnTarget("a1");
  EXPECT_TRUE(clip("rightsound")->isPlaying());
  EXPECT_EQ(clip("a1")->currentFrame(), 2);
  EXPECT_EQ(clip("a1")->x(), homeX);
  // Once the question is answered the other pictures are fixed as well, so pressing a2 picks
  // nothing.
  const rt::Point c = t.centreOf(*clip("a2"));
  t.press(c.x, c.y);
  EXPECT_EQ(game->nowItem(), nullptr);
  t.release(c.x, c.y);
}

TEST_F(PickRightTest, NextLeadsToTheNextQuestionAndTheFourthEndsByItself) {
  // Question n is on frame n + 1. For question 1 the feedback plays out on frame 2, and only the
  // click on next leads to frame 3; question 3 goes from frame 4 to frame 5 in the same way.
  for (int question = 1; question <= 3; ++question) {
    SCOPED_TRACE(question);
    dropOnTarget("a1");
    // Cleared for each question, so a line left by the one before cannot satisfy the checks.
    t.logs().clear();
    playRightToEnd();
    EXPECT_TRUE(t.logs().contains("20"));
    EXPECT_EQ(game->currentFrame(), question + 1);
    ASSERT_TRUE(t.clickNamed("rightsound.next"));
    EXPECT_EQ(game->currentFrame(), question + 2);
    EXPECT_TRUE(t.logs().contains("reset"));
    EXPECT_EQ(clip("a1")->currentFrame(), 1);
  }
  // The fourth question needs no click: the end of its feedback alone leads to the end frame.
  dropOnTarget("a1");
  playRightToEnd();
  EXPECT_EQ(game->currentFrame(), PickRight::kEndFrame);
  EXPECT_TRUE(clip("ani2")->isPlaying());
  ASSERT_TRUE(t.clickNamed("next"));
  EXPECT_EQ(game->currentFrame(), 1);
}

}  // namespace
}  // namespace lectern::games
