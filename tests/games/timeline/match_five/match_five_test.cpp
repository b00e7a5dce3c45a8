// The timeline game flow and the match-five game on the sample book's module: the intro and
// its focus pause, the wiring of the game frame, right and wrong drops, the fifth match going
// straight to the end frame, the end animation's focus pause, replay and clean-up.
#include "games/timeline/match_five/match_five.h"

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

// SetUp stops at the intro here, because the intro is itself under test; a test that needs the
// game frame calls runIntro first.
class MatchFiveTest : public ::testing::Test {
 protected:
  test::TestStage t;
  std::shared_ptr<rt::Loader> loader = make<rt::Loader>();
  MatchFive* game = nullptr;

  void SetUp() override {
    static const testing::Bytes bytes = testing::packBookFolder("game/match5");
    t.stage().addChild(loader);
    loader->loadBytes(bytes);
    t.advance(1);
    game = dynamic_cast<MatchFive*>(loader->content().get());
    ASSERT_NE(game, nullptr);
  }
  std::shared_ptr<rt::MovieClip> clip(std::string_view name) {
    return game->childAs<rt::MovieClip>(name);
  }
  // Advances by the whole intro length from wherever the intro stands. A test that has already
  // played some of it only waits longer, since the game stays stopped on frame 2.
  void runIntro() {
    t.frames(clip("ani1")->totalFrames() + 1);
    ASSERT_EQ(game->currentFrame(), 2);
  }
  std::shared_ptr<rt::MovieClip> item(int k) { return clip("a" + std::to_string(k)); }
  // Both centres are read before the press, so a change of the item while it is held cannot shift
  // the points. No frame is advanced, so a check after the call sees what the drop itself did.
  void dropOn(int k, int target) {
    const rt::Point from = t.centreOf(*item(k));
    const rt::Point to = t.centreOf(*clip("b" + std::to_string(target)));
    t.press(from.x, from.y);
    t.move(to.x, to.y);
    t.release(to.x, to.y);
  }
};

TEST_F(MatchFiveTest, TheIntroLeadsToTheWiredGameFrameAndPausesWithTheFocus) {
  EXPECT_EQ(game->currentFrame(), 1);
  auto ani1 = clip("ani1");
  t.frames(10);
  t.deactivate();
  // Read after the focus is lost; five more frames must then leave the intro on this same frame.
  const int at = ani1->currentFrame();
  t.frames(5);
  EXPECT_EQ(ani1->currentFrame(), at);
  t.activate();
  t.logs().clear();
  runIntro();
  EXPECT_FALSE(game->isPlaying());
  EXPECT_TRUE(t.logs().contains("reset"));
  EXPECT_EQ(game->matches(), 0);
  EXPECT_EQ(game->nowStage(), 1);
}

TEST_F(MatchFiveTest, ARightDropMatchesTheItemAndAWrongOneSendsItBack) {
  runIntro();
  // Press and release at the same point, without a move, count as a wrong drop: the item shows its
  // held frame in between and then frame 1 again.
  const rt::Point home = t.centreOf(*item(1));
  const rt::Point from = home;
  t.press(from.x, from.y);
  EXPECT_EQ(item(1)->currentFrame(), MatchFive::kHeldFrame);
  t.release(from.x, from.y);
  EXPECT_EQ(item(1)->currentFrame(), 1);
  EXPECT_TRUE(clip("wrongsound")->isPlaying());

  // The resting place, compared after both kinds of drop. A wrong item returns to it, and a
  // matched one does too, so the match is shown by the item's frame and not by its position over
  // the target.
  const double homeX = item(1)->x();
  dropOn(1, 2);  // another item's target
  EXPECT_EQ(item(1)->currentFrame(), 1);
  EXPECT_EQ(item(1)->x(), homeX);
  EXPECT_EQ(game->matches(), 0);

  dropOn(1, 1);
  EXPECT_EQ(item(1)->currentFrame(), MatchFive::kMatchedFrame);
  EXPECT_EQ(item(1)->x(), homeX);
  EXPECT_TRUE(clip("rightsound")->isPlaying());
  EXPECT_EQ(game->matches(), 1);
  // The matched item lies at its old place again, so this press does hit it, yet it must not
  // become the current item.
  t.press(home.x, home.y);
  EXPECT_EQ(game->nowItem(), nullptr);
  t.release(home.x, home.y);
}

TEST_F(MatchFiveTest, TheFifthMatchEndsAtOnceAndNextPlaysTheGameAgain) {
  runIntro();
  // The four drops follow each other without a frame between them, so a match must count while the
  // feedback of the one before is still playing.
  for (int k = 1; k <= 4; ++k) dropOn(k, k);
  testing::writeStagePicture(t.stage(), "game_match5.png");
  EXPECT_EQ(game->matches(), 4);
  EXPECT_EQ(game->currentFrame(), 2);
  dropOn(5, 5);
  // No frame has been advanced since the drop, so the fifth match itself moves the game to frame 3
  // without waiting for the right feedback.
  EXPECT_EQ(game->currentFrame(), 3);
  auto ani2 = clip("ani2");
  EXPECT_TRUE(ani2->isPlaying());
  t.frames(4);
  t.deactivate();
  const int at = ani2->currentFrame();
  t.frames(4);
  EXPECT_EQ(ani2->currentFrame(), at);
  t.activate();
  EXPECT_TRUE(ani2->isPlaying());

  ASSERT_TRUE(t.clickNamed("next"));
  EXPECT_EQ(game->currentFrame(), 1);
  EXPECT_TRUE(clip("ani1")->isPlaying());
  runIntro();
  EXPECT_EQ(game->matches(), 0);
  // The items were left on their matched frame, so frame 1 on all five shows that replay has reset
  // them.
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(item(k)->currentFrame(), 1);
}

TEST_F(MatchFiveTest, FocusOnTheGameFrameLeavesThePlayingFeedbackAndTheFrame) {
  runIntro();
  dropOn(2, 2);
  t.deactivate();
  EXPECT_TRUE(clip("rightsound")->isPlaying());
  // The returning focus must not start the game's own timeline: it rests on frame 2, and playing
  // on would carry it out of the game.
  t.activate();
  EXPECT_EQ(game->currentFrame(), 2);
  EXPECT_FALSE(game->isPlaying());
  dropOn(3, 3);
  EXPECT_EQ(game->matches(), 2);
}

TEST_F(MatchFiveTest, LeavingTheStageEndsTheFocusListening) {
  t.deactivate();
  // Proves that a listener was there, so that its absence below means something. The fixture still
  // holds the loader after the removal, so it is leaving the stage, not destruction, that ends the
  // listening.
  ASSERT_TRUE(t.stage().application().hasListener(rt::Event::kActivate));
  t.stage().removeChild(loader);
  EXPECT_FALSE(t.stage().application().hasListener(rt::Event::kDeactivate));
  EXPECT_FALSE(t.stage().application().hasListener(rt::Event::kActivate));
}

}  // namespace
}  // namespace lectern::games
