// The level game skeleton on a small module of its own: the title and its animation, the
// opening animation, the game frame with the mask and the ready clips, the question sound, the
// levels, the win clip and its replay, the focus pause of the registered clips, and the
// play-once watcher.
#include "games/level/level_game.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "games/game_test_modules.h"
#include "games/level/mc.h"
#include "runtime/display/event.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/timeline_def.h"
#include "runtime/module/loader.h"
#include "support/test_leaf.h"
#include "support/test_stage.h"

namespace lectern::games {
namespace {

using rt::make;

class TwoLevels : public LevelGame {
 public:
  // The 2 is the number of levels: finishing the second one brings the win clip. The text at the
  // end is what the game logs when the check button is clicked.
  explicit TwoLevels(const rt::ClassArgs& args)
      : LevelGame(args, Form{2, true, true, QuestionSound::Registered, "onRePlayClick : "}) {}
  // Stands in for solving a level, so the tests can move on without any play.
  void complete() { doRight(); }
  // Goes up when the ready clip has ended, not when the level opens, so it marks the end of the
  // waiting phase.
  int plays = 0;

 protected:
  void playLevel() override { ++plays; }
};

// The frames attributes set the stages of the game: title on 1, opening animation on 2, game on 4.
// The library clips are not placed here and appear when the game adds them. Their lengths differ
// on purpose of the checks: 5 frames for a ready clip, 12 for a question.
const char* kXml = R"(<module class="GameMain" family="test.level" width="720" height="576">
  <clip name="mc_bgm" length="50"><shape rect="0 0 5 5"/></clip>
  <button name="btn_play" frames="1" x="300" y="400"><up><shape rect="0 0 100 40"/></up></button>
  <clip name="mc_ani0" frames="1" length="10"><shape rect="0 0 50 50"/></clip>
  <clip name="mc_ani1" frames="2" length="8"><shape rect="0 0 50 50"/></clip>
  <clip name="mc_right" frames="4" length="6"><shape rect="0 0 50 50"/></clip>
  <clip name="mc_wrong" frames="4" length="6"><shape rect="0 0 50 50"/></clip>
  <library>
    <clip id="mc_ready1" length="5"><shape rect="0 0 20 20"/></clip>
    <clip id="mc_ready2" length="5"><shape rect="0 0 20 20"/></clip>
    <clip id="sound_timu1" length="12"><shape rect="0 0 5 5"/></clip>
    <clip id="sound_timu2" length="12"><shape rect="0 0 5 5"/></clip>
    <clip id="mc_win" length="6"><button name="checkBtn"><up><shape rect="-50 -20 100 40"/></up></button></clip>
  </library>
</module>)";

class LevelGameTest : public ::testing::Test {
 protected:
  test::TestStage t;
  // Has to be registered before SetUp loads the module, since the loader builds the document class
  // by this name.
  rt::ScopedModuleClass gameClass{
      "test.level", "GameMain", [](const rt::ClassArgs& a) {
        return std::static_pointer_cast<rt::MovieClip>(make<TwoLevels>(a));
      }};
  std::shared_ptr<rt::Loader> loader = make<rt::Loader>();
  TwoLevels* game = nullptr;

  void SetUp() override {
    t.stage().addChild(loader);
    loader->loadBytes(testing::packXml(kXml));
    t.advance(1);
    game = dynamic_cast<TwoLevels*>(loader->content().get());
    ASSERT_NE(game, nullptr);
  }
  std::shared_ptr<rt::MovieClip> clip(std::string_view name) {
    return game->childAs<rt::MovieClip>(name);
  }
  // Finds the ready, question or win clip without a name, as the last child is drawn on top. Call
  // it again after each change, for the result is whatever lies on top at that moment. A top child
  // that is no movie clip gives null.
  std::shared_ptr<rt::MovieClip> top() {
    return std::dynamic_pointer_cast<rt::MovieClip>(game->childAt(game->numChildren() - 1));
  }
  // The extra tick gives the game time to move on after the animation's last frame. A failed
  // assertion ends this helper alone, and the test that called it goes on.
  void toGameFrame() {
    ASSERT_TRUE(t.clickNamed("btn_play"));
    t.frames(clip("mc_ani1")->totalFrames() + 1);
    ASSERT_EQ(game->currentFrame(), 4);
  }
  // Ticks until the clip on top (a ready, question or win clip) has shown its last frame.
  void playTopClip() { t.frames(top()->totalFrames() + 1); }
};

TEST_F(LevelGameTest, TheTitleAnimationPlaysOnceAndPlayTakesItOffAtOnce) {
  EXPECT_EQ(game->currentFrame(), 1);
  EXPECT_FALSE(game->isPlaying());
  // Held from here on, because the clip is no longer the game's child after the click and could
  // not be looked up by name.
  auto ani0 = clip("mc_ani0");
  t.frames(4);
  ASSERT_TRUE(ani0->isPlaying());
  ASSERT_TRUE(t.clickNamed("btn_play"));
  EXPECT_EQ(ani0->parent(), nullptr);
  EXPECT_FALSE(ani0->isPlaying());
  // Frame 2 follows in the same click, without a tick, and the title animation is cut off before
  // the last of its 10 frames.
  EXPECT_EQ(game->currentFrame(), 2);
  EXPECT_FALSE(game->isPlaying());
  t.frames(clip("mc_ani1")->totalFrames() + 1);
  EXPECT_EQ(game->currentFrame(), 4);
  EXPECT_TRUE(game->started());
}

TEST_F(LevelGameTest, TheGameFrameOpensLevelOneWithTheMaskOverItsReadyClip) {
  toGameFrame();
  EXPECT_FALSE(clip("mc_right")->visible());
  EXPECT_FALSE(clip("mc_right")->isPlaying());
  ASSERT_TRUE(game->mask());
  EXPECT_TRUE(game->mask()->visible());
  EXPECT_EQ(game->level(), 1);
  auto ready = top();
  // The ready clip stands at the middle of the 720 by 576 module.
  EXPECT_EQ(ready->x(), 360);
  EXPECT_EQ(ready->y(), 288);
  EXPECT_EQ(game->plays, 0);
  playTopClip();
  EXPECT_EQ(ready->parent(), nullptr);
  EXPECT_FALSE(game->mask()->visible());
  // The end of the ready clip does three things in one go: it leaves, the mask hides, and the
  // level's play starts with the question clip on top.
  EXPECT_EQ(game->plays, 1);
  auto question = top();
  EXPECT_TRUE(question->isPlaying());
  // Twelve frames tell the question clip from a ready clip, which has five.
  EXPECT_EQ(question->totalFrames(), 12);
  playTopClip();
  EXPECT_EQ(question->parent(), nullptr);
}

TEST_F(LevelGameTest, AfterTheLastLevelTheWinClipStaysUntilCheckReplaysFromLevelOne) {
  toGameFrame();
  playTopClip();
  game->complete();
  EXPECT_EQ(game->level(), 2);
  playTopClip();  // the ready clip of level 2
  EXPECT_EQ(game->plays, 2);
  game->complete();
  // Level 3 is one past the last and stands for the finished game, so the clip on top is now the
  // win clip and not another ready clip.
  EXPECT_EQ(game->level(), 3);
  auto win = top();
  ASSERT_TRUE(win->childAs<rt::DisplayObject>("checkBtn"));
  // Runs five ticks beyond the end to show that the win clip neither loops nor leaves by itself,
  // unlike the ready and question clips.
  t.frames(win->totalFrames() + 5);
  EXPECT_EQ(win->currentFrame(), win->totalFrames());
  EXPECT_FALSE(win->isPlaying());
  EXPECT_EQ(win->parent(), game);

  t.logs().clear();
  ASSERT_TRUE(t.clickNamed("checkBtn"));
  EXPECT_TRUE(t.logs().contains("onRePlayClick : "));
  EXPECT_EQ(win->parent(), nullptr);
  EXPECT_EQ(game->level(), 1);
  // Replay returns to the game frame, not to the title, and starts over with the ready clip of
  // level 1.
  EXPECT_EQ(game->currentFrame(), 4);
  EXPECT_TRUE(game->mask()->visible());  // the ready clip of level 1
}

TEST_F(LevelGameTest, FocusPausesTheRegisteredClipsAndTheMusicClip) {
  ASSERT_TRUE(t.clickNamed("btn_play"));
  auto ani1 = clip("mc_ani1");
  auto bgm = clip("mc_bgm");
  t.frames(3);
  t.deactivate();
  // Taken after the loss, three ticks into the 8 frames of the opening animation. While it is
  // held, the game must stay on frame 2 as well.
  const int at = ani1->currentFrame();
  EXPECT_FALSE(bgm->isPlaying());
  t.frames(5);
  EXPECT_EQ(ani1->currentFrame(), at);
  EXPECT_EQ(game->currentFrame(), 2);
  t.activate();
  EXPECT_TRUE(bgm->isPlaying());
  EXPECT_TRUE(ani1->isPlaying());
  // More ticks than the animation has left, so it ends and carries the game to frame 4, where the
  // right and wrong clips are found.
  t.frames(ani1->totalFrames());
  EXPECT_EQ(game->currentFrame(), 4);

  // Between its first and last frame, also when its own timeline stopped it there; not when
  // hidden or resting on frame 1.
  auto right = clip("mc_right");
  auto wrong = clip("mc_wrong");
  // Both clips are put on frame 3 of 6 and stopped, and differ in visibility alone. The return of
  // the focus starts the visible one and leaves the hidden one.
  right->setVisible(true);
  right->gotoAndStop(3);
  wrong->gotoAndStop(3);  // hidden
  t.deactivate();
  t.activate();
  EXPECT_TRUE(right->isPlaying());
  EXPECT_FALSE(wrong->isPlaying());
}

TEST_F(LevelGameTest, LeavingTheStageEndsTheFocusListening) {
  ASSERT_TRUE(t.stage().application().hasListener(rt::Event::kDeactivate));
  // The application outlives the game, so a listener left on it would go on hearing focus notices
  // for a game that is no longer shown.
  t.stage().removeChild(loader);
  EXPECT_FALSE(t.stage().application().hasListener(rt::Event::kDeactivate));
  EXPECT_FALSE(t.stage().application().hasListener(rt::Event::kActivate));
}

class McTest : public ::testing::Test {
 protected:
  test::TestStage t;
  // A timeline without stops loops by itself, so whatever halts the clip in these tests is the
  // watcher or the test. It is put on the stage so that it gets its ticks.
  std::shared_ptr<rt::MovieClip> clipOf(int frames) {
    auto def = std::make_shared<rt::TimelineDef>();
    def->frameCount = frames;
    auto clip = make<rt::MovieClip>(def);
    clip->addChild(test::rect(0, 0, 10, 10));
    t.stage().addChild(clip);
    return clip;
  }
};

TEST_F(McTest, ReportsAtTheNthPassThroughTheLastFrame) {
  auto clip = clipOf(4);
  int reports = 0;
  // The lambda names the watcher it is passed to. That works because the report comes with a later
  // tick, when the watcher is fully built.
  Mc watcher(clip, 2, [&](Mc& w) {
    ++reports;
    EXPECT_EQ(&w, &watcher);
  });
  // Four ticks bring the first pass through frame 4, short of the two asked for. Four more bring
  // the second: the watcher reports, stops the clip on its last frame, and stays silent from then
  // on.
  t.frames(4);
  EXPECT_EQ(watcher.passes(), 1);
  EXPECT_EQ(reports, 0);
  t.frames(4);
  EXPECT_EQ(reports, 1);
  EXPECT_FALSE(clip->isPlaying());
  EXPECT_EQ(clip->currentFrame(), 4);
  t.frames(4);
  EXPECT_EQ(reports, 1);
}

TEST_F(McTest, AOneFrameClipIsReportedOnTheFirstFrameAndAStoppedOneWaits) {
  auto single = clipOf(1);
  int reports = 0;
  // With a single frame the first is also the last, so one tick is enough for the report.
  Mc once(single, 1, [&](Mc&) { ++reports; });
  t.frames(1);
  EXPECT_EQ(reports, 1);

  auto held = clipOf(6);
  Mc waiting(held, 1, [&](Mc&) { ++reports; });
  t.frames(2);
  // Stopped after two ticks, short of its last frame, the clip makes no pass and the watcher waits
  // without giving up. Six ticks after play() it reaches the end, raising the shared count from 1
  // to 2.
  held->stop();
  t.frames(10);
  EXPECT_EQ(reports, 1);
  held->play();
  t.frames(6);
  EXPECT_EQ(reports, 2);
}

TEST_F(McTest, DestroyStopsAndTakesTheClipOffOnce) {
  auto clip = clipOf(5);
  // An empty callback is accepted here; no tick runs, so nothing tries to report.
  Mc watcher(clip, 1, nullptr);
  watcher.destroy();
  EXPECT_EQ(clip->parent(), nullptr);
  EXPECT_FALSE(clip->isPlaying());
  EXPECT_FALSE(watcher.clip());
  // The first call has already let go of the clip, so the second finds none and must do nothing.
  watcher.destroy();
}

}  // namespace
}  // namespace lectern::games
