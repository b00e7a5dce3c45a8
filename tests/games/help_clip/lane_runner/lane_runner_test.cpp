// The lane runner on the sample book's module: both help clips before a run, lane changes by
// the pointer, obstacles from the ticks and the second chance, the stumble, the finish clip and
// the win screen, and the application's focus holding the run.
#include "games/help_clip/lane_runner/lane_runner.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>

#include "games/game_test_modules.h"
#include "runtime/display/movie_clip.h"
#include "runtime/media/null_audio_device.h"
#include "runtime/media/sound_data.h"
#include "runtime/media/sound_system.h"
#include "runtime/module/loader.h"
#include "runtime/module/module_sounds.h"
#include "support/test_stage.h"

namespace lectern::games {
namespace {

using rt::make;

class LaneRunnerTest : public ::testing::Test {
 protected:
  test::TestStage t;
  rt::SoundSystem sounds{std::make_unique<rt::NullAudioDevice>(t.loop())};
  std::shared_ptr<rt::Loader> loader = make<rt::Loader>();
  LaneRunner* game = nullptr;
  std::deque<double> randoms;  // empty: 0 (no obstacle, no second chance)

  LaneRunnerTest() { testing::installSteadySounds(30, 0.1f); }
  ~LaneRunnerTest() override { rt::setModuleSoundDecoder(nullptr); }

  void SetUp() override {
    static const testing::Bytes bytes = testing::packBookFolder("game/runner");
    t.stage().addChild(loader);
    loader->loadBytes(bytes);
    t.advance(1);
    game = dynamic_cast<LaneRunner*>(loader->content().get());
    ASSERT_NE(game, nullptr);
    game->useRandom([this] {
      if (randoms.empty()) return 0.0;
      const double r = randoms.front();
      randoms.pop_front();
      return r;
    });
  }
  std::shared_ptr<rt::MovieClip> clip(std::string_view name) {
    return game->childAs<rt::MovieClip>(name);
  }
  void runBothHelps() {
    t.frames(clip("help_mc")->totalFrames());
    t.frames(clip("help_mc2")->totalFrames());
  }
  int obstacles() { return clip("hitmcAll")->numChildren(); }
  std::shared_ptr<rt::MovieClip> obstacle(int i) {
    return std::dynamic_pointer_cast<rt::MovieClip>(clip("hitmcAll")->childAt(i));
  }
  // The draws of a tick that makes an obstacle on the lane, of the kind (true: plain).
  void obstacleTick(int lane, bool plain) {
    randoms.insert(randoms.end(), {0.95, (lane - 0.5) / 3, plain ? 0.2 : 0.7});
  }
  void tick() { t.advance(1000); }
  void hover(std::string_view name) {
    const rt::Point p = t.centreOf(*clip(name));
    t.move(p.x, p.y);
  }
};

TEST_F(LaneRunnerTest, TheSecondHelpFollowsTheFirstAndItsEndStartsTheRun) {
  t.frames(clip("help_mc")->totalFrames());
  EXPECT_FALSE(clip("help_mc")->visible());
  EXPECT_TRUE(clip("help_mc2")->visible());
  EXPECT_TRUE(clip("help_mc2")->isPlaying());
  EXPECT_EQ(game->condition(), "stop");
  t.frames(clip("help_mc2")->totalFrames());
  EXPECT_EQ(game->condition(), "play");
  EXPECT_TRUE(game->timerRunning());
  EXPECT_EQ(game->timeLeft(), 30);
  auto boy = clip("gameboy");
  EXPECT_TRUE(boy->isPlaying());
  EXPECT_GE(boy->currentFrame(), LaneRunner::kRunFrame);
  EXPECT_EQ(boy->x(), clip("gameboypoint3")->x());
  EXPECT_EQ(clip("mc_bg")->childAs<rt::MovieClip>("mc_paodao")->currentFrame(), 2);
}

TEST_F(LaneRunnerTest, ThePointerOverALaneMovesTheRunnerOnlyDuringARun) {
  hover("gameboypoint1");
  EXPECT_EQ(clip("gameboy")->x(), clip("gameboypoint3")->x());
  runBothHelps();
  const double y = clip("gameboy")->y();
  hover("gameboypoint1");
  EXPECT_EQ(clip("gameboy")->x(), clip("gameboypoint1")->x());
  hover("gameboypoint2");
  EXPECT_EQ(clip("gameboy")->x(), clip("gameboypoint2")->x());
  EXPECT_EQ(clip("gameboy")->y(), y);
}

TEST_F(LaneRunnerTest, ObstaclesGrowToTheirLaneAndASecondChanceFollowsThreeSecondsLater) {
  runBothHelps();
  tick();
  EXPECT_EQ(obstacles(), 0);  // no obstacle and no second chance
  obstacleTick(1, true);
  tick();
  ASSERT_EQ(obstacles(), 1);
  auto first = obstacle(0);
  // At its first step: from the vanishing point at a tenth of its size.
  EXPECT_NEAR(first->x(), clip("pointmc0")->x(), 6);
  EXPECT_NEAR(first->scaleX(), 0.1, 0.02);
  EXPECT_TRUE(game->obstacleTween());
  t.advance(2100);  // arrived
  EXPECT_EQ(obstacles(), 0);
  EXPECT_FALSE(game->obstacleTween());
  EXPECT_DOUBLE_EQ(first->x(), clip("pointmc1")->x());
  EXPECT_DOUBLE_EQ(first->scaleX(), 1);
  randoms.insert(randoms.end(), {0.9, (2 - 0.5) / 3, 0.7});  // the second chance: on lane 2
  t.advance(900);
  ASSERT_EQ(obstacles(), 1);
  EXPECT_EQ(obstacle(0)->currentFrame(), 2);  // the lane's frame
  t.advance(5000);
  EXPECT_EQ(obstacles(), 1);  // six seconds on the way
  t.advance(1200);
  EXPECT_EQ(obstacles(), 0);
}

TEST_F(LaneRunnerTest, AnObstacleInTheRunnersLaneMakesItStumbleOnceAtATime) {
  runBothHelps();
  auto boy = clip("gameboy");
  obstacleTick(3, true);
  tick();
  for (int i = 0; i < 48 && boy->currentFrame() < LaneRunner::kFirstStumbleFrame; ++i) t.frames(1);
  ASSERT_EQ(boy->currentFrame(), LaneRunner::kFirstStumbleFrame);
  // Still in the obstacle's way while stumbling: the stumble goes on, not restarted.
  t.frames(2);
  EXPECT_EQ(boy->currentFrame(), LaneRunner::kFirstStumbleFrame + 2);
  t.advance(3500);  // past the stumble, and past the first obstacle's second chance
  ASSERT_LT(boy->currentFrame(), LaneRunner::kFirstStumbleFrame);
  ASSERT_EQ(obstacles(), 0);
  // Back on its feet, the next obstacle in the way trips it again.
  obstacleTick(3, false);
  for (int i = 0; i < 30 && obstacles() == 0; ++i) t.advance(100);
  ASSERT_EQ(obstacles(), 1);
  bool stumbled = false;
  for (int i = 0; i < 60 && obstacles() > 0 && !stumbled; ++i) {
    t.frames(1);
    stumbled = boy->currentFrame() >= LaneRunner::kFirstStumbleFrame;
  }
  EXPECT_TRUE(stumbled);
}

TEST_F(LaneRunnerTest, TheThirtiethTickStartsTheFinishAndTheWinScreenComesThreeSecondsLater) {
  runBothHelps();
  for (int i = 0; i < 29; ++i) tick();
  EXPECT_EQ(game->condition(), "play");
  randoms.insert(randoms.end(), {0.95, 0.5, 0.5});  // would make an obstacle on a normal tick
  tick();
  EXPECT_EQ(game->condition(), "stop");
  EXPECT_FALSE(game->timerRunning());
  ASSERT_EQ(obstacles(), 1);
  auto finish = obstacle(0);
  EXPECT_EQ(finish->name(), LaneRunner::kFinishName);
  EXPECT_NEAR(finish->scaleX(), 0.05, 0.03);
  EXPECT_NEAR(finish->x(), 381, 0.2);
  EXPECT_NEAR(finish->y(), 187, 1);
  hover("gameboypoint1");
  EXPECT_EQ(clip("gameboy")->x(), clip("gameboypoint3")->x());
  EXPECT_FALSE(clip("regame_mc")->visible());
  t.advance(3100);
  EXPECT_EQ(obstacles(), 0);
  EXPECT_DOUBLE_EQ(finish->scaleX(), 1.8);
  EXPECT_DOUBLE_EQ(finish->x(), 390);
  EXPECT_DOUBLE_EQ(finish->y(), 243);
  EXPECT_TRUE(clip("regame_mc")->visible());
  EXPECT_TRUE(clip("you_win")->isPlaying());
  t.frames(clip("you_win")->totalFrames());  // played out; a replay does not rewind it
  EXPECT_TRUE(clip("you_win")->bounds(game).isEmpty()) << "the win clip rests on an empty frame";

  ASSERT_TRUE(t.clickNamed("reGame_btn"));
  runBothHelps();
  EXPECT_EQ(game->condition(), "play");
  EXPECT_EQ(game->timeLeft(), 30);
  EXPECT_EQ(clip("gameboy")->x(), clip("gameboypoint3")->x());
  EXPECT_FALSE(clip("regame_mc")->visible());
  // The middle lane takes the pointer in the middle of the track, where the win screen was.
  t.move(400, 230);
  EXPECT_EQ(clip("gameboy")->x(), clip("gameboypoint2")->x());
}

TEST_F(LaneRunnerTest, FocusLossHoldsTheCountdownAndTheLastObstacleOnly) {
  runBothHelps();
  obstacleTick(1, true);
  tick();
  obstacleTick(2, true);
  tick();
  ASSERT_EQ(obstacles(), 2);
  auto earlier = obstacle(0), last = obstacle(1);
  t.deactivate();
  EXPECT_FALSE(game->timerRunning());
  const double lastAt = last->y(), earlierAt = earlier->y();
  t.advance(500);
  EXPECT_DOUBLE_EQ(last->y(), lastAt);
  EXPECT_GT(earlier->y(), earlierAt);
  EXPECT_EQ(game->timeLeft(), 28);
  t.activate();
  EXPECT_TRUE(game->timerRunning());
  t.advance(300);
  EXPECT_GT(last->y(), lastAt);
  tick();
  EXPECT_EQ(game->timeLeft(), 27);
}

}  // namespace
}  // namespace lectern::games
