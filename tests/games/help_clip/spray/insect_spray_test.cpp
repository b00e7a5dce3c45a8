// The insect spray game on the sample book's module: the start press, insects appearing and
// escaping on the timer, hits (two at once, again during the hit animation), the miss penalty
// and the loss at the next tick, the win at the 20th hit, replay, and the timer held by the
// application's focus.
#include "games/help_clip/spray/insect_spray.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>

#include "games/game_test_modules.h"
#include "games/help_clip/spray/insect.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/text_field.h"
#include "runtime/media/null_audio_device.h"
#include "runtime/media/sound_data.h"
#include "runtime/media/sound_system.h"
#include "runtime/module/loader.h"
#include "runtime/module/module_sounds.h"
#include "support/test_stage.h"

namespace lectern::games {
namespace {

using rt::make;

class InsectSprayTest : public ::testing::Test {
 protected:
  test::TestStage t;
  // The device runs on the test stage's loop, so the stage must be declared first and destroyed
  // last.
  rt::SoundSystem sounds{std::make_unique<rt::NullAudioDevice>(t.loop())};
  std::shared_ptr<rt::Loader> loader = make<rt::Loader>();
  InsectSpray* game = nullptr;
  std::deque<double> randoms;  // empty: 0, which draws 1 (no insect appears)

  InsectSprayTest() { testing::installSteadySounds(30, 0.1f); }
  ~InsectSprayTest() override { rt::setModuleSoundDecoder(nullptr); }

  void SetUp() override {
    // Static, so the folder is packed once and the same bytes serve each test of this fixture.
    static const testing::Bytes bytes = testing::packBookFolder("game/spray");
    t.stage().addChild(loader);
    loader->loadBytes(bytes);
    t.advance(1);
    game = dynamic_cast<InsectSpray*>(loader->content().get());
    ASSERT_NE(game, nullptr);
    // Draws are served from the front of the queue, in the order in which the game asks for them.
    // A test must therefore queue them in that order; when they run out, 0 keeps the ticks free of
    // insects.
    game->useRandom([this] {
      if (randoms.empty()) return 0.0;
      const double r = randoms.front();
      randoms.pop_front();
      return r;
    });
    // Plays the help clip through, so each test begins with the game set up and waiting for the
    // start press.
    t.frames(clip("help_mc")->totalFrames());
  }
  std::shared_ptr<rt::MovieClip> clip(std::string_view name) {
    return game->childAs<rt::MovieClip>(name);
  }
  std::string seconds() { return clip("time_mc")->childAs<rt::TextField>("timer_txt")->text(); }
  rt::Point spotAt(int n) {
    auto s = clip("point_mc_" + std::to_string(n));
    return {s->x(), s->y()};
  }
  // Reads the display, not the game's list: an insect that was hit has left bugAry but is still
  // found here until its animation ends. An empty spot gives null.
  std::shared_ptr<rt::MovieClip> insectOn(int n) {
    auto s = clip("point_mc_" + std::to_string(n));
    return s->numChildren() ? std::dynamic_pointer_cast<rt::MovieClip>(s->childAt(0)) : nullptr;
  }
  // The press alone starts the game, and the release leaves the pointer up for later clicks. A
  // failed assertion here ends this helper, not the test that called it.
  void startGame() {
    ASSERT_TRUE(t.pressNamed("startBtn"));
    t.release(0, 0);
  }
  // The draws of one appearance on spot n (an Insect_2).
  void appearOn(int n) { randoms.insert(randoms.end(), {0.95, (n - 0.5) / 15, 0.25}); }
  void tick() { t.advance(1000); }
  // Sprays where the spot clip stands, whether or not an insect is there. An empty spot would
  // count as a miss and cost time.
  void sprayAt(int n) {
    const rt::Point p = spotAt(n);
    t.click(p.x, p.y);
  }
};

TEST_F(InsectSprayTest, TheStartPressStartsTheTimerAndTheCanFollowsThePointer) {
  auto start = game->childAs<rt::DisplayObject>("startBtn");
  EXPECT_TRUE(start->visible());
  EXPECT_FALSE(game->childAs<rt::DisplayObject>("reGame_btn")->visible());
  EXPECT_FALSE(clip("show_mc")->visible());
  EXPECT_EQ(seconds(), "60");
  EXPECT_EQ(game->condition(), "stop");
  ASSERT_TRUE(game->music().channel());
  EXPECT_DOUBLE_EQ(game->music().channel()->transform().volume, 0.1);

  startGame();
  EXPECT_FALSE(start->visible());
  EXPECT_EQ(game->condition(), "play");
  EXPECT_TRUE(game->timerRunning());
  auto can = clip("Insecticide_mc");
  EXPECT_FALSE(can->childAs<rt::DisplayObject>("hitmc")->visible());
  t.move(300, 250);
  EXPECT_DOUBLE_EQ(can->x(), 300);
  EXPECT_DOUBLE_EQ(can->y(), 250);
}

TEST_F(InsectSprayTest, InsectsAppearOnEmptySpotsAndEscapeEverySecondTick) {
  startGame();
  // Queues 0.95, 0.5 / 15 and 0.25. The middle draw aims at the centre of the spot's fifteenth, so
  // rounding cannot move it to a neighbour. Both appearances are used up by the single tick that
  // follows.
  appearOn(1);
  appearOn(2);
  tick();
  EXPECT_EQ(seconds(), "59");
  EXPECT_EQ(game->bugAry(), (std::vector<int>{1, 2}));
  ASSERT_TRUE(insectOn(1));
  EXPECT_TRUE(insectOn(2));
  // The escape draws before the appearances do, so its number is queued first. With two insects
  // listed, 0.75 x 2 = 1.5 falls in the second half and picks spot 2.
  randoms.push_back(0.75);  // the second of the two escapes
  appearOn(1);              // occupied: nothing
  tick();
  EXPECT_EQ(seconds(), "58");
  EXPECT_EQ(game->bugAry(), (std::vector<int>{1}));
  EXPECT_FALSE(insectOn(2));
  EXPECT_TRUE(insectOn(1));
}

TEST_F(InsectSprayTest, AHitCountsAndAHitInsectCanBeHitAgain) {
  startGame();
  appearOn(4);
  tick();
  // Clears earlier lines so that the "1" found below comes from this hit.
  t.logs().clear();
  sprayAt(4);
  EXPECT_EQ(game->count(), 1);
  EXPECT_TRUE(t.logs().contains("1"));
  EXPECT_EQ(clip("numMC")->childAs<rt::TextField>("num_txt")->text(), "1");
  // The hit takes the spot off the list at once, while the insect stays on display to play its hit
  // animation.
  EXPECT_TRUE(game->bugAry().empty());
  auto insect = insectOn(4);
  ASSERT_TRUE(insect);
  EXPECT_EQ(insect->currentFrame(), Insect::kFirstHitFrame);
  EXPECT_TRUE(clip("rightsound")->isPlaying());
  t.frames(5);
  // Five frames into the animation a second spray counts again and sends the insect back to the
  // first hit frame.
  sprayAt(4);
  EXPECT_EQ(game->count(), 2);
  EXPECT_EQ(insect->currentFrame(), Insect::kFirstHitFrame);
  // A spot whose hit insect still animates gets no new one; at the end the insect leaves.
  t.advance(700);
  // Restarts the hit animation shortly before the next tick, so that the queued appearance meets a
  // spot that is off the list but still occupied.
  sprayAt(4);
  appearOn(4);
  t.advance(200);  // the next tick, during the hit animation
  // Confirms that the tick has really run. Without it the checks below would pass for want of a
  // tick.
  ASSERT_EQ(seconds(), "58");
  EXPECT_EQ(insectOn(4), insect);
  EXPECT_TRUE(game->bugAry().empty());
  // The first and last hit frames both count, hence the + 1.
  t.frames(Insect::kLastHitFrame - Insect::kFirstHitFrame + 1);
  EXPECT_FALSE(insectOn(4));
  t.advance(300);
  EXPECT_FALSE(clip("Insecticide_mc")->childAs<rt::DisplayObject>("hitmc")->visible());
}

TEST_F(InsectSprayTest, OneSprayOverTwoInsectsCountsTwo) {
  startGame();
  appearOn(1);
  appearOn(2);
  tick();
  // Widens the can's hit shape to four times its width, so that one click midway between the two
  // spots reaches both insects.
  clip("Insecticide_mc")->childAs<rt::DisplayObject>("hitmc")->setScaleX(4);
  const rt::Point a = spotAt(1), b = spotAt(2);
  t.click((a.x + b.x) / 2, a.y);
  EXPECT_EQ(game->count(), 2);
}

TEST_F(InsectSprayTest, AMissCostsThreeSecondsAndTheLossComesAtTheNextTick) {
  startGame();
  // 57 ticks take the 60 seconds down to 3, exactly what a miss costs. The click then shows 0
  // while the condition is still "play", because the miss itself does not end the game.
  for (int i = 0; i < 57; ++i) tick();
  ASSERT_EQ(seconds(), "3");
  t.click(400, 420);  // nothing there
  EXPECT_EQ(seconds(), "0");
  EXPECT_TRUE(clip("wrongsound")->isPlaying());
  EXPECT_EQ(game->condition(), "play");
  appearOn(6);
  tick();
  EXPECT_EQ(game->condition(), "stop");
  EXPECT_FALSE(game->timerRunning());
  EXPECT_TRUE(insectOn(6));  // the ending tick still ran on
  EXPECT_TRUE(clip("lose")->isPlaying());
  EXPECT_TRUE(game->childAs<rt::DisplayObject>("reGame_btn")->visible());
  EXPECT_TRUE(clip("time_mc")->childAs<rt::DisplayObject>("end")->visible());
  // Remembers where the can stands after the loss; a pointer move to x = 100 must no longer carry
  // it along.
  const double canX = clip("Insecticide_mc")->x();
  t.move(100, 100);
  EXPECT_DOUBLE_EQ(clip("Insecticide_mc")->x(), canX);
}

TEST_F(InsectSprayTest, TheTwentiethHitWinsAtOnceAndAReplayCanEndInALoss) {
  startGame();
  appearOn(8);
  tick();
  // A single insect is enough for all the hits, because one that is already hit can be hit again.
  // No tick runs between the sprays, so the win at the twentieth comes from the hit and not from
  // the timer.
  for (int i = 0; i < 19; ++i) sprayAt(8);
  EXPECT_FALSE(game->gameWin());
  sprayAt(8);
  EXPECT_TRUE(game->gameWin());
  EXPECT_EQ(game->condition(), "stop");
  EXPECT_FALSE(game->timerRunning());
  EXPECT_TRUE(clip("show_mc")->visible());
  EXPECT_TRUE(clip("regame_mc")->visible());
  EXPECT_TRUE(clip("you_win")->isPlaying());
  EXPECT_FALSE(game->childAs<rt::DisplayObject>("reGame_btn")->visible());

  // The dotted path picks the button inside the win screen. The game's own reGame_btn, hidden
  // after a win, is the one clicked after the loss further down.
  ASSERT_TRUE(t.clickNamed("regame_mc.reGame_btn"));
  EXPECT_EQ(game->count(), 0);
  EXPECT_FALSE(clip("show_mc")->visible());
  t.frames(clip("help_mc")->totalFrames());
  EXPECT_FALSE(insectOn(8));
  EXPECT_EQ(seconds(), "60");
  startGame();
  // Nothing is queued, so no insect appears and the 60 ticks run the time out. The win flag of the
  // first run must have been cleared for this to count as a loss.
  for (int i = 0; i < 60; ++i) tick();
  EXPECT_FALSE(game->gameWin());
  EXPECT_TRUE(clip("lose")->isPlaying());
  EXPECT_TRUE(clip("time_mc")->childAs<rt::DisplayObject>("end")->visible());
  // The loss banner plays out to an empty frame: after the replay that follows, nothing of it
  // covers the spots.
  t.frames(clip("lose")->totalFrames());
  EXPECT_TRUE(clip("lose")->bounds(game).isEmpty());
  ASSERT_TRUE(t.clickNamed("reGame_btn"));
  t.frames(clip("help_mc")->totalFrames());
  EXPECT_FALSE(clip("time_mc")->childAs<rt::DisplayObject>("end")->visible());
  EXPECT_TRUE(clip("lose")->bounds(game).isEmpty());
}

TEST_F(InsectSprayTest, FocusLossHoldsTheCountdown) {
  startGame();
  tick();
  tick();
  t.deactivate();
  EXPECT_FALSE(game->timerRunning());
  // Five seconds that would have cost five ticks leave the display at 58. After the return, one
  // full second takes it to 57.
  t.advance(5000);
  EXPECT_EQ(seconds(), "58");
  t.activate();
  EXPECT_TRUE(game->timerRunning());
  tick();
  EXPECT_EQ(seconds(), "57");
}

}  // namespace
}  // namespace lectern::games
