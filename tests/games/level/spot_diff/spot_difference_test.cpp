// The spot-the-difference game on the sample book's module, on the base and standing alone:
// the level's pictures and hint, a find marked in both pictures, the mask during feedback, a
// second click on a found place, the level change after the fifth find, the win and replay,
// and the hint button.
#include "games/level/spot_diff/spot_difference.h"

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

// Plays the spot-the-difference game from one packed module in two variants, the second made by
// rewriting the family attribute in the module's XML while it is packed. Both fixtures share one
// load routine, and the virtual SetUp picks the variant. Clicks go to stage coordinates rather
// than to a clip, so whatever lies on top, such as the mask, gets them first as it would in play.
// Picture names are built from the game's current level, so the same helpers keep working after a
// level change.
testing::Bytes moduleBytes(bool alone) {
  return testing::packBookFolder("game/spotdiff", [alone](std::string& xml) {
    if (!alone) return;
    const std::string base = "family=\"game.spotDiff\"";
    // The text is edited in place. If the attribute were not found, replace would get npos as its
    // position and throw std::out_of_range, so the test cannot go on silently with the base
    // variant.
    xml.replace(xml.find(base), base.size(), "family=\"game.spotDiffAlone\"");
  });
}

class SpotDifferenceTest : public ::testing::Test {
 protected:
  test::TestStage t;
  std::shared_ptr<rt::Loader> loader = make<rt::Loader>();
  SpotDifference* game = nullptr;

  void load(bool alone) {
    t.stage().addChild(loader);
    loader->loadBytes(moduleBytes(alone));
    t.advance(1);
    // The cast fits both variants, because the one standing alone derives from SpotDifference.
    game = dynamic_cast<SpotDifference*>(loader->content().get());
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(t.clickNamed("btn_play"));
    t.frames(clip("mc_ani1")->totalFrames() + 1);
    ASSERT_EQ(game->currentFrame(), 4);
    t.frames(37);  // the ready clip
  }
  void SetUp() override { load(false); }
  std::shared_ptr<rt::MovieClip> clip(std::string_view name) {
    return game->childAs<rt::MovieClip>(name);
  }
  std::shared_ptr<rt::MovieClip> in(const std::string& pic, const std::string& name) {
    return clip(pic)->childAs<rt::MovieClip>(name);
  }
  // On level 1, side 2 gives t1_2; after the level change the same call gives t2_2. A clip fetched
  // earlier stays that of the old level.
  std::string pic(int side) {
    return "t" + std::to_string(game->level()) + "_" + std::to_string(side);
  }
  void clickZone(int side, int k) {
    const rt::Point p = t.centreOf(*in(pic(side), "mc_click" + std::to_string(k)));
    t.click(p.x, p.y);
  }
  void endFeedback() { t.frames(19); }
  // Frame 2 marks a difference still to be found and frame 1 one that has been found.
  int lifeFrame(int n) { return clip("mc_life" + std::to_string(n))->currentFrame(); }
};

TEST_F(SpotDifferenceTest, ALevelShowsItsPairAndHintWithInvisibleZones) {
  EXPECT_EQ(game->level(), 1);
  for (int n = 1; n <= 4; ++n) {
    for (int side = 1; side <= 2; ++side)
      EXPECT_EQ(clip("t" + std::to_string(n) + "_" + std::to_string(side))->visible(), n == 1);
    EXPECT_EQ(clip("mc_help" + std::to_string(n))->visible(), n == 1);
  }
  auto zone = in("t1_1", "mc_click3");
  EXPECT_TRUE(zone->visible());
  // A zone at alpha 0 is unseen but still takes clicks. Hiding it with the visible flag, as
  // happens after a find, lets clicks through to what lies beneath.
  EXPECT_EQ(zone->alpha(), 0);
  EXPECT_FALSE(in("t1_2", "mc_answer3")->visible());
  for (int n = 1; n <= 5; ++n) EXPECT_EQ(lifeFrame(n), 2);
  EXPECT_FALSE(game->mask()->visible());
  EXPECT_EQ(game->currItems()[0], clip("t1_1"));
}

TEST_F(SpotDifferenceTest, AFindIsMarkedInBothPicturesAndTheMaskHoldsClicksMeanwhile) {
  // The click is on the second picture alone, yet the loop below expects the zone gone and the
  // mark shown in both.
  clickZone(2, 1);
  for (int side = 1; side <= 2; ++side) {
    EXPECT_FALSE(in(pic(side), "mc_click1")->visible());
    EXPECT_TRUE(in(pic(side), "mc_answer1")->visible());
    EXPECT_TRUE(in(pic(side), "mc_answer1")->isPlaying());
  }
  EXPECT_TRUE(clip("mc_right")->visible());
  EXPECT_TRUE(game->mask()->visible());
  EXPECT_EQ(lifeFrame(1), 1);
  EXPECT_EQ(lifeFrame(2), 2);
  testing::writeStagePicture(t.stage(), "game_spotdiff.png");
  EXPECT_EQ(game->found(), 1);
  clickZone(1, 2);  // under the mask: nothing
  EXPECT_TRUE(in(pic(1), "mc_click2")->visible());
  endFeedback();
  EXPECT_FALSE(game->mask()->visible());
  EXPECT_FALSE(clip("mc_right")->visible());
  auto answer = in(pic(1), "mc_answer1");
  // The mark runs out within the feedback's 19 frames, then rests on its last frame and stays in
  // view.
  EXPECT_EQ(answer->currentFrame(), answer->totalFrames());
  EXPECT_TRUE(answer->visible());

  // The same place again reaches the miss area beneath.
  const rt::Point p = t.centreOf(*answer);
  t.click(p.x, p.y);
  EXPECT_TRUE(clip("mc_wrong")->visible());
  EXPECT_EQ(game->found(), 1);
  endFeedback();
  EXPECT_FALSE(game->mask()->visible());
}

TEST_F(SpotDifferenceTest, TheFifthFindEndsTheLevelWhenItsFeedbackEndsAndLevelFourWins) {
  for (int level = 1; level <= 4; ++level) {
    SCOPED_TRACE(level);
    ASSERT_EQ(game->level(), level);
    for (int k = 1; k <= 5; ++k) {
      // The side alternates, starting with 2 for k = 1, then 1 for k = 2, so finds from either
      // picture count towards the same five.
      clickZone(k % 2 + 1, k);
      // The fifth feedback is left running, so that the checks below can see all five finds
      // counted while the level is still the old one.
      if (k < 5) endFeedback();
    }
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(lifeFrame(n), 1);
    EXPECT_EQ(game->level(), level);
    endFeedback();
    if (level < 4) {
      // The counters are back on frame 2 as soon as the next level opens; the 37 frames then run
      // the ready clip, under which clicks would be lost.
      EXPECT_EQ(lifeFrame(1), 2);
      t.frames(37);
    }
  }
  EXPECT_EQ(game->level(), 5);
  t.frames(30);
  // Emptied first, so that the message can only come from the replay click.
  t.logs().clear();
  ASSERT_TRUE(t.clickNamed("checkBtn"));
  EXPECT_TRUE(t.logs().contains("onRePlayClick : "));
  EXPECT_EQ(game->level(), 1);
  EXPECT_TRUE(clip("t1_1")->visible());
  EXPECT_FALSE(clip("t4_1")->visible());
  EXPECT_TRUE(in("t1_1", "mc_click1")->visible());
  EXPECT_FALSE(in("t1_1", "mc_answer1")->visible());
}

TEST_F(SpotDifferenceTest, TheHintPlaysFromFrameTwoAtEveryOpen) {
  auto help = clip("mc_help1");
  EXPECT_EQ(help->currentFrame(), 1);
  EXPECT_FALSE(help->isPlaying());
  ASSERT_TRUE(t.clickNamed("mc_help1.btn_open"));
  EXPECT_EQ(help->currentFrame(), 2);
  // Ten frames carry the clip away from frame 2; otherwise the second check would also pass if
  // opening did not restart it.
  t.frames(10);
  ASSERT_TRUE(t.clickNamed("mc_help1.btn_open"));
  EXPECT_EQ(help->currentFrame(), 2);
  EXPECT_TRUE(help->isPlaying());
}

TEST_F(SpotDifferenceTest, OnTheBaseFocusPausesTheMarks) {
  clickZone(1, 4);
  // Three frames leave the mark in the middle of its run, so that standing still for the next five
  // is due to the lost focus and not to its end.
  t.frames(3);
  t.deactivate();
  auto answer = in(pic(1), "mc_answer4");
  const int at = answer->currentFrame();
  t.frames(5);
  EXPECT_EQ(answer->currentFrame(), at);
  t.activate();
  EXPECT_TRUE(answer->isPlaying());
}

class SpotDifferenceAloneTest : public SpotDifferenceTest {
 protected:
  void SetUp() override { load(true); }
};

TEST_F(SpotDifferenceAloneTest, StandingAloneItLogsZonesAndLevelsAndIgnoresTheFocus) {
  ASSERT_TRUE(dynamic_cast<SpotDifferenceAlone*>(game));
  // This was logged during load, so the log must not be cleared before this point.
  EXPECT_TRUE(t.logs().contains("readyNext : 1"));
  EXPECT_FALSE(t.stage().application().hasListener(rt::Event::kDeactivate));
  clickZone(1, 2);
  EXPECT_TRUE(t.logs().contains("ind : 2"));
  t.frames(3);
  auto answer = in(pic(1), "mc_answer2");
  t.deactivate();
  EXPECT_TRUE(answer->isPlaying());
  // Checked while a mark is playing: in this variant it is not entered in the list, in line with
  // the missing deactivate listener above.
  EXPECT_TRUE(game->loop1Mcs().empty());
}

}  // namespace
}  // namespace lectern::games
