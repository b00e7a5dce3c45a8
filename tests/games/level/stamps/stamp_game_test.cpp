// The right-and-wrong stamps game on the sample book's two modules, of two levels and of one:
// judging by the answer table, wrong drops and drops on nothing, two items under one stamp, an item
// that is not placed, the drag cancelled by the pointer leaving the stage, the level change, the
// win and its replay.
#include "games/level/stamps/stamp_game.h"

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

// The book's two editions, each its own module.
testing::Bytes moduleBytes(bool oneLevel) {
  return testing::packBookFolder(oneLevel ? "game/stampsone" : "game/stamps");
}

class StampGameTest : public ::testing::Test {
 protected:
  test::TestStage t;
  std::shared_ptr<rt::Loader> loader = make<rt::Loader>();
  StampGame* game = nullptr;

  void load(bool oneLevel) {
    t.stage().addChild(loader);
    loader->loadBytes(moduleBytes(oneLevel));
    t.advance(1);
    game = dynamic_cast<StampGame*>(loader->content().get());
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(t.clickNamed("btn_play"));
    t.frames(clip("mc_ani1")->totalFrames() + 1);
    ASSERT_EQ(game->currentFrame(), 4);
    playReady();
  }
  void SetUp() override { load(false); }
  void playReady() {
    t.frames(37);
    ASSERT_FALSE(game->mask()->visible());
  }
  std::shared_ptr<rt::MovieClip> clip(std::string_view name) {
    return game->childAs<rt::MovieClip>(name);
  }
  int itemFrame(int n) { return clip("mc_item" + std::to_string(n))->currentFrame(); }
  // Drags the stamp from its centre to the module point and releases it there.
  void drop(const std::shared_ptr<rt::MovieClip>& stamp, rt::Point to) {
    const rt::Point from = t.centreOf(*stamp);
    t.press(from.x, from.y);
    t.move(to.x, to.y);
    t.release(to.x, to.y);
  }
  rt::Point onItem(int n) {
    auto i = clip("mc_item" + std::to_string(n));
    return {i->x(), i->y() - 18};
  }
  void stampWith(bool right, int n) {
    drop(right ? game->rightStamp() : game->wrongStamp(), onItem(n));
  }
  bool feedback(const char* name) { return clip(name)->visible() && clip(name)->isPlaying(); }
  void resetFeedback() {
    for (const char* name : {"mc_right", "mc_wrong"}) {
      clip(name)->setVisible(false);
      clip(name)->gotoAndStop(1);
    }
  }
};

TEST_F(StampGameTest, TheAnswerTableDecidesAndAWrongStampLeavesTheItemBlank) {
  const rt::Point home = t.centreOf(*game->rightStamp());
  stampWith(true, 1);  // item 1 wants the wrong stamp
  EXPECT_EQ(itemFrame(1), 1);
  EXPECT_TRUE(feedback("mc_wrong"));
  EXPECT_FALSE(feedback("mc_right"));
  EXPECT_EQ(t.centreOf(*game->rightStamp()).x, home.x);
  EXPECT_EQ(game->dragged(), nullptr);
  resetFeedback();
  stampWith(true, 2);
  EXPECT_EQ(itemFrame(2), StampGame::kRightFrame);
  EXPECT_TRUE(feedback("mc_right"));
  resetFeedback();
  stampWith(false, 1);
  EXPECT_EQ(itemFrame(1), StampGame::kWrongFrame);
  EXPECT_TRUE(feedback("mc_right"));
}

TEST_F(StampGameTest, ADropOnNothingOrAPressAtHomePlaysTheWrongFeedbackOnly) {
  drop(game->wrongStamp(), {360, 460});
  EXPECT_TRUE(feedback("mc_wrong"));
  resetFeedback();
  const rt::Point home = t.centreOf(*game->wrongStamp());
  t.press(home.x, home.y);
  t.release(home.x, home.y);
  EXPECT_TRUE(feedback("mc_wrong"));
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(itemFrame(n), 1);
  EXPECT_EQ(game->level(), 1);
}

TEST_F(StampGameTest, UnderOneStampOnlyTheLowestBlankItemIsJudged) {
  const rt::Point between{360, 200};  // over items 1 and 2
  drop(game->wrongStamp(), between);
  EXPECT_EQ(itemFrame(1), StampGame::kWrongFrame);
  EXPECT_EQ(itemFrame(2), 1);
  resetFeedback();
  drop(game->wrongStamp(), between);  // item 1 is stamped: item 2 is judged, and refuses it
  EXPECT_EQ(itemFrame(2), 1);
  EXPECT_TRUE(feedback("mc_wrong"));
}

TEST_F(StampGameTest, TheLastCorrectStampOpensTheNextLevelAndThenTheWin) {
  auto firstRight = game->rightStamp();
  stampWith(false, 1);
  stampWith(true, 2);
  stampWith(false, 3);
  EXPECT_EQ(game->level(), 1);
  stampWith(false, 4);
  EXPECT_EQ(game->level(), 2);
  EXPECT_TRUE(feedback("mc_right"));
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(itemFrame(n), 1);
  EXPECT_EQ(clip("mc_bg")->currentFrame(), 2);
  EXPECT_NE(game->rightStamp(), firstRight);
  EXPECT_EQ(firstRight->parent(), nullptr);
  EXPECT_TRUE(game->mask()->visible());

  playReady();
  testing::writeStagePicture(t.stage(), "game_stamps_level2.png");
  for (int n : {1, 2, 3}) stampWith(false, n);
  stampWith(true, 4);
  EXPECT_EQ(game->level(), 3);
  auto win = std::dynamic_pointer_cast<rt::MovieClip>(game->childAt(game->numChildren() - 1));
  ASSERT_TRUE(win && win->childAs<rt::DisplayObject>("checkBtn"));
  EXPECT_EQ(itemFrame(4), StampGame::kRightFrame);  // the stamped items stay under it
  t.frames(win->totalFrames() + 1);
  ASSERT_TRUE(t.clickNamed("checkBtn"));
  EXPECT_EQ(game->level(), 1);
  EXPECT_EQ(clip("mc_bg")->currentFrame(), 1);
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(itemFrame(n), 1);
}

TEST_F(StampGameTest, AnItemNotPlacedCountsAsDone) {
  game->removeChild(clip("mc_item4").get());
  stampWith(false, 1);
  stampWith(true, 2);
  stampWith(false, 3);
  EXPECT_EQ(game->level(), 2);
}

TEST_F(StampGameTest, ThePointerLeavingTheStageSendsTheStampHomeWithoutFeedback) {
  const rt::Point home = t.centreOf(*game->rightStamp());
  t.press(home.x, home.y);
  t.move(onItem(2).x, onItem(2).y);
  ASSERT_EQ(game->dragged(), game->rightStamp().get());
  t.leave();
  EXPECT_EQ(game->dragged(), nullptr);
  EXPECT_EQ(t.centreOf(*game->rightStamp()).x, home.x);
  EXPECT_FALSE(feedback("mc_wrong"));
  EXPECT_FALSE(feedback("mc_right"));
  EXPECT_EQ(itemFrame(2), 1);
  EXPECT_FALSE(t.logs().contains("onStageMouseLeave"));
}

class OneLevelStampsTest : public StampGameTest {
 protected:
  void SetUp() override { load(true); }
};

TEST_F(OneLevelStampsTest, TheFirstPictureWinsAndLeavingTheStageIsLogged) {
  ASSERT_TRUE(dynamic_cast<OneLevelStamps*>(game));
  // Nothing moves this edition's background, so the module keeps it on the level's scenes.
  for (int f = 0; f < 4; ++f, t.advance(1)) EXPECT_EQ(clip("mc_bg")->currentFrame(), 1) << f;
  t.leave();
  EXPECT_TRUE(t.logs().contains("onStageMouseLeave"));
  stampWith(false, 1);
  stampWith(true, 2);
  stampWith(false, 3);
  stampWith(false, 4);
  EXPECT_EQ(game->level(), 2);  // won: one past the only level
}

}  // namespace
}  // namespace lectern::games
