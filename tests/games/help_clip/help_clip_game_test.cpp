// The help-clip game skeleton on a small module of its own: the help clip at the start and on
// replay, the set-up at its end, the focus notices (help clip, win clip, music position), the
// looping music and the clean-up of the listeners outside the module.
#include "games/help_clip/help_clip_game.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "games/game_test_modules.h"
#include "games/help_clip/help_mc.h"
#include "runtime/display/event.h"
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

// One length serves both sides of the music test: the decoder gets it in seconds (20000 / 1000 =
// 20), and the loop test does its sums in milliseconds. Changing it here keeps the two in step.
constexpr double kMusicMs = 20000;

// A game with music that counts its set-ups and its replay clicks.
class CountingGame : public HelpClipGame {
 public:
  // The form names help_mc, so that string has to match the instance name in the module's XML
  // below.
  explicit CountingGame(const rt::ClassArgs& args) : HelpClipGame(args, Form{true, {"help_mc"}}) {}
  int setUps = 0;
  int replays = 0;
  std::string lastClick;

 protected:
  void setUpGame() override { ++setUps; }
  void onReplay() override { ++replays; }
  // Keeps the latest name that the skeleton hands on. It stays empty until then, which is how a
  // test tells an ignored click from a forwarded one.
  void onNamedClick(std::string_view name, rt::Event&) override { lastClick = name; }
};

// The cast turns the shared_ptr to T into one to MovieClip, so one template serves both the
// document class and the help clip's class.
template <class T>
rt::ClassFactory factoryOf() {
  return [](const rt::ClassArgs& a) { return std::static_pointer_cast<rt::MovieClip>(make<T>(a)); };
}

// The shapes of the five placed clips and buttons do not overlap, so a click at one of them is not
// caught by another. The win clip stops on frames 1 and 10, which leaves frames 2 to 9 for the
// focus test. The help clip's 10 frames set the tick counts in the tests.
const char* kXml = R"(<module class="main" family="test.help" width="400" height="300">
  <clip name="you_win" x="200" y="20" length="10"><stop frame="1"/><stop frame="10"/>
    <shape rect="0 0 40 40"/></clip>
  <clip name="regame_mc" x="0" y="200"><button name="reGame_btn"><up><shape rect="0 0 60 30"/></up></button></clip>
  <button name="play_btn" x="100" y="200"><up><shape rect="0 0 60 30"/></up></button>
  <clip name="other" x="200" y="200"><shape rect="0 0 60 30"/></clip>
  <library>
    <sound id="BgSound" src="bg.wav"/>
    <clip id="helpmc" class="helpmc" length="10"><shape rect="0 0 50 50"/></clip>
  </library>
  <clip name="help_mc" symbol="helpmc"/>
</module>)";

class HelpClipGameTest : public ::testing::Test {
 protected:
  // Members are built in this order and destroyed in reverse. The stage comes first because the
  // sound system's device uses its loop, and both class registrations stand before the loader so
  // that they outlive it.
  test::TestStage t;
  rt::SoundSystem sounds{std::make_unique<rt::NullAudioDevice>(t.loop())};
  rt::ScopedModuleClass mainClass{"test.help", "main", factoryOf<CountingGame>()};
  rt::ScopedModuleClass helpClass{"test.help", "helpmc", factoryOf<HelpMc>()};
  std::shared_ptr<rt::Loader> loader = make<rt::Loader>();
  // A plain pointer into the loader's content. It does not keep the game alive.
  CountingGame* game = nullptr;
  std::shared_ptr<rt::MovieClip> help, win;

  // The decoder has to be in place before SetUp loads the module. It is global to the process, so
  // the destructor takes it out again for the tests that follow.
  HelpClipGameTest() { testing::installSteadySounds(kMusicMs / 1000.0, 0.25f); }
  ~HelpClipGameTest() override { rt::setModuleSoundDecoder(nullptr); }

  void SetUp() override {
    t.stage().addChild(loader);
    // One byte is enough for the sound file, because the installed decoder stands in for real
    // decoding. The content is read after the loop has advanced, once the load has had its turn.
    loader->loadBytes(testing::packXml(kXml, {{"bg.wav", {1}}}));
    t.advance(1);
    game = dynamic_cast<CountingGame*>(loader->content().get());
    ASSERT_NE(game, nullptr);
    help = game->childAs<rt::MovieClip>("help_mc");
    win = game->childAs<rt::MovieClip>("you_win");
    ASSERT_TRUE(help && win);
  }
  // Ticks until the help clip has shown its last frame.
  void runHelpToEnd() { t.frames(help->totalFrames()); }
  // True if either listener is present, so a false result proves that both are gone.
  bool hearsFocus() {
    return t.stage().application().hasListener(rt::Event::kDeactivate) ||
           t.stage().application().hasListener(rt::Event::kActivate);
  }
};

// The ten frames are run in two halves: no set-up at five ticks, exactly one at ten, and by then
// the clip is hidden and stopped.
TEST_F(HelpClipGameTest, TheHelpClipPlaysAtOnceAndItsEndSetsTheGameUp) {
  EXPECT_TRUE(game->started());
  EXPECT_TRUE(help->visible());
  EXPECT_TRUE(help->isPlaying());
  EXPECT_EQ(game->currentFrame(), 1);
  EXPECT_FALSE(game->isPlaying());
  t.frames(5);
  EXPECT_EQ(game->setUps, 0);
  t.frames(5);
  EXPECT_EQ(help->currentFrame(), help->totalFrames());
  EXPECT_EQ(game->setUps, 1);
  EXPECT_FALSE(help->visible());
  EXPECT_FALSE(help->isPlaying());
}

// The run notice arrives after five ticks and rewinds to frame 1. Five more ticks make ten in all,
// which would have ended the first run, yet there is no set-up. The last ten go past the new end
// and still give a single set-up.
TEST_F(HelpClipGameTest, ASecondRunRestartsTheHelpClipAndSetsUpOnceAtItsEnd) {
  t.frames(5);
  game->dispatchEvent(kHelpMcRun);
  EXPECT_EQ(help->currentFrame(), 1);
  t.frames(5);
  EXPECT_EQ(game->setUps, 0);
  runHelpToEnd();
  EXPECT_EQ(game->setUps, 1);
}

TEST_F(HelpClipGameTest, ClicksByNameReplayIgnoreOrGoToTheGame) {
  runHelpToEnd();
  // The skeleton swallows this name: nothing reaches onNamedClick and the help clip stays hidden.
  ASSERT_TRUE(t.clickNamed("play_btn"));
  EXPECT_EQ(game->lastClick, "");
  EXPECT_FALSE(help->visible());
  ASSERT_TRUE(t.clickNamed("other"));
  EXPECT_EQ(game->lastClick, "other");

  // Replay shows and starts the help clip again, and its end brings the second set-up. The count
  // of 2 therefore covers the first run as well.
  ASSERT_TRUE(t.clickNamed("reGame_btn"));
  EXPECT_EQ(game->replays, 1);
  EXPECT_TRUE(help->visible());
  EXPECT_TRUE(help->isPlaying());
  runHelpToEnd();
  EXPECT_EQ(game->setUps, 2);
}

TEST_F(HelpClipGameTest, FocusHaltsClipsBetweenTheirFirstAndLastFrames) {
  t.frames(4);
  // Frame 3 of 10 lies between the win clip's two stops, so it is playing when the focus goes,
  // like the help clip after its four ticks.
  win->gotoAndPlay(3);
  t.deactivate();
  // Both positions are taken after the loss, so three idle ticks must leave them as they are. One
  // tick after the return moves the help clip on by exactly one frame.
  const int helpAt = help->currentFrame(), winAt = win->currentFrame();
  t.frames(3);
  EXPECT_EQ(help->currentFrame(), helpAt);
  EXPECT_EQ(win->currentFrame(), winAt);
  t.activate();
  EXPECT_TRUE(help->isPlaying());
  EXPECT_TRUE(win->isPlaying());
  t.frames(1);
  EXPECT_EQ(help->currentFrame(), helpAt + 1);

  // Resting on the last frame: left alone by both notices.
  runHelpToEnd();
  ASSERT_FALSE(help->isPlaying());
  t.deactivate();
  t.activate();
  EXPECT_FALSE(help->isPlaying());
  EXPECT_EQ(game->setUps, 1);
}

TEST_F(HelpClipGameTest, TheMusicLoopsFromZeroAndResumesFromTheWholeMillisecondOfTheLoss) {
  ASSERT_TRUE(game->music().channel());
  EXPECT_DOUBLE_EQ(game->music().channel()->transform().volume, BackgroundMusic::kVolume);
  EXPECT_EQ(sounds.playingChannels(), 1);

  // Advances by the distance still to go, so the music stands at 12500.7 ms whatever has already
  // played. The stored position keeps the fraction, but the resumed channel starts at 12500.
  t.advance(12500.7 - game->music().channel()->position());
  t.deactivate();
  EXPECT_EQ(sounds.playingChannels(), 0);
  ASSERT_TRUE(game->music().storedPosition());
  EXPECT_NEAR(*game->music().storedPosition(), 12500.7, 1e-6);
  t.activate();
  ASSERT_TRUE(game->music().channel());
  EXPECT_DOUBLE_EQ(game->music().channel()->position(), 12500);
  EXPECT_EQ(sounds.playingChannels(), 1);

  // A return without a loss goes on from where the music stands.
  t.advance(100);
  t.activate();
  EXPECT_DOUBLE_EQ(game->music().channel()->position(), 12600);

  // From 12600 this is 7400 ms to the end and 50 more, so the new play stands near 50 ms. The
  // channel count of 1 shows that the ended play is not counted beside the new one.
  t.advance(kMusicMs - 12600 + 50);  // past the end: a new play from the start
  ASSERT_TRUE(game->music().channel());
  EXPECT_TRUE(game->music().channel()->playing());
  EXPECT_LT(game->music().channel()->position(), 100);
  EXPECT_EQ(sounds.playingChannels(), 1);
}

TEST_F(HelpClipGameTest, LeavingTheStageRemovesTheFocusListeners) {
  ASSERT_TRUE(hearsFocus());
  // Takes off the loader, not the game itself, so the game has to notice that it left the stage
  // along with its parent.
  t.stage().removeChild(loader);
  EXPECT_FALSE(hearsFocus());
}

}  // namespace
}  // namespace lectern::games
