// The music page's player (MusicWithAni) on a content page shown alone: nothing plays until a
// press, the transport drives the music and its animation together, a seek moves the music
// only, the end of the music, the volume handle and bar, focus loss and return, and leaving.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "content/content_page.h"
#include "players/music_with_ani.h"
#include "players/music_with_ani_volume.h"
#include "runtime/display/event.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/stage.h"
#include "runtime/display/text_field.h"
#include "runtime/display/timeline_def.h"
#include "support/test_leaf.h"
#include "support/test_stage.h"

namespace lectern::players {
namespace {

using rt::make;

// Each test builds a content page by hand, puts it on a test stage and drives it with presses,
// moves and frame steps, then compares the clips and the player's state. The text of attributeTxt
// decides which controller the page gets, and the controller is there from the time the page joins
// the stage until it is removed. The expected positions come from the constants below, which fix
// both the art and the arithmetic of the bar. One test checks the volume arithmetic by itself,
// with no page.
constexpr double kKnobX = 100;      // TIMELINE_MIN
constexpr double kBarY = 480;       // the fill; the knob sits just above it
// The range ends 10 short of the fill's right edge: 100 + 410 - 10 = 500. Presses between 500 and
// 510 still hit the fill but lie past the end of the range.
constexpr double kFillWidth = 410;  // TIMELINE_MAX = 500
constexpr double kVolY = 560;       // the volume bar; the handle sits on it
constexpr int kMusicFrames = 600;
constexpr int kAniFrames = 50;
constexpr int kFillFrames = 100;
constexpr int kVolFrames = 10;

struct Art {
  double left, top, right, bottom;
};

// The box is in the clip's own space, so the area that takes presses is the box shifted by x and
// y.
std::shared_ptr<rt::MovieClip> clip(const std::string& name, int frames, double x, double y,
                                    Art box) {
  auto def = std::make_shared<rt::TimelineDef>();
  def->frameCount = frames;
  auto c = make<rt::MovieClip>(def);
  c->setName(name);
  c->setPosition(x, y);
  c->addChild(test::rect(box.left, box.top, box.right - box.left, box.bottom - box.top));
  return c;
}

class MusicWithAniTest : public ::testing::Test {
 protected:
  test::TestStage t;
  std::shared_ptr<content::ContentPage> page;
  std::shared_ptr<rt::MovieClip> music, ani, knob, fill, volbar, handle;

  // The clips are all in place before the page joins the stage, because the controller sets them
  // up at that point. Without music both mc_music and mc_ani are left out, and music and ani stay
  // null. A test that calls this twice removes the first page before the second call.
  void show(bool withMusic = true) {
    rt::ClassArgs args;
    args.options["form"] = "C";
    page = make<content::ContentPage>(args);
    page->addChild(test::rect(0, 0, 800, 600));
    auto kind = make<rt::TextField>();
    kind->setName("attributeTxt");
    kind->setText("MusicWithAni");
    page->addChild(kind);
    if (withMusic) {
      music = clip("mc_music", kMusicFrames, 0, 0, {0, 0, 0, 0});
      page->addChild(music);
      ani = clip("mc_ani", kAniFrames, 300, 200, {0, 0, 40, 40});
      page->addChild(ani);
    }
    double x = 20;
    for (const char* name : {"btn_play", "btn_pause", "btn_stop"}) {
      page->addChild(clip(name, 1, x, 540, {0, 0, 60, 40}));
      x += 70;
    }
    fill = clip("mc_timebar", kFillFrames, kKnobX, kBarY, {0, 0, kFillWidth, 10});
    // Starts off frame 1, so that a later reading of 1 shows that the player's setup moved it.
    fill->gotoAndStop(7);
    page->addChild(fill);
    // The knob covers y 460 to 480 and the fill 480 to 490, so a press at 485 reaches the fill
    // even right below the knob.
    knob = clip("btn_timeline", 2, kKnobX, kBarY - 10, {-5, -10, 5, 10});
    page->addChild(knob);
    volbar = clip("mc_volbar", kVolFrames, 698, kVolY, {0, 0, 58, 10});
    page->addChild(volbar);
    // The handle overlaps the volume bar, 3 units to each side of its x. A press meant for the bar
    // has to stay clear of where the handle stands at that time.
    handle = clip("btn_volline", 1, 720, kVolY + 5, {-3, -8, 3, 8});
    page->addChild(handle);
    t.stage().addChild(page);
  }
  // Valid only while the page is on the stage; after the removal the page's controller is null.
  MusicWithAni& player() {
    auto* c = dynamic_cast<MusicWithAni*>(page->controller());
    EXPECT_NE(c, nullptr);
    return *c;
  }
  // The release falls at a point clear of the buttons. A failed ASSERT leaves only this helper,
  // and the calling test runs on.
  void tap(const char* name) {
    ASSERT_TRUE(t.pressNamed(name)) << name;
    t.release(400, 300);
  }
  void pressAt(double x, double y) {
    t.press(x, y);
    t.release(x, y);
  }
  void pressFill(double x) { pressAt(x, kBarY + 5); }
  // Frame 1 already lies off the start: 100 + 400 * 1 / 600 = 100.67. That tells a knob that
  // tracks frame 1 from one put back to kKnobX.
  double knobXOf(int frame) {
    return kKnobX + (500 - kKnobX) * frame / static_cast<double>(kMusicFrames);
  }
  // Whole-number division: frame 300 gives 100 * 300 / 600 + 1 = 51, and frame 5 still gives 1.
  int fillFrameOf(int frame) { return kFillFrames * frame / kMusicFrames + 1; }
};

// The volume is the whole part of x - 698, over 57: 720.7 gives 22.7, so 22 / 57. Nothing is held
// to 0..1, so 780 gives 82 / 57. The bar's frame is the whole part of ten times the volume, at
// least 1 but with no upper limit, hence 14.
TEST(MusicVolumeTest, TheHandlesXGivesTheVolumeOverFiftySevenWholeUnits) {
  struct Case {
    double x;
    double volume;
    int barFrame;  // of 10
  };
  const Case cases[] = {{698, 0, 1},         {726.5, 28 / 57.0, 4}, {720.7, 22 / 57.0, 3},
                        {750, 52 / 57.0, 9}, {755, 1, 10},          {697.5, 0, 1},
                        {690, -8 / 57.0, 1}, {780, 82 / 57.0, 14}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    const double v = music_volume::volumeOfHandle(c.x);
    EXPECT_DOUBLE_EQ(v, c.volume);
    EXPECT_EQ(music_volume::barFrame(kVolFrames, v), c.barFrame);
  }
  // The way back keeps fractions, so the two directions do not undo each other: 0.5 puts the
  // handle at 726.5, which reads as 28 / 57 and bar frame 4 instead of 5.
  EXPECT_DOUBLE_EQ(music_volume::handleX(0.5), 726.5);
  EXPECT_DOUBLE_EQ(music_volume::handleX(1), 755);
  EXPECT_DOUBLE_EQ(music_volume::handleX(0), 698);
  EXPECT_EQ(music_volume::barFrame(kVolFrames, 0.5), 5);
}

TEST_F(MusicWithAniTest, NothingPlaysUntilAPressAndThePageAloneStartsAtFullVolume) {
  show();
  EXPECT_EQ(page->controllerClass(), "MusicWithAni");
  t.frames(5);
  EXPECT_FALSE(player().isPlay());
  EXPECT_FALSE(music->isPlaying());
  EXPECT_FALSE(ani->isPlaying());
  EXPECT_EQ(music->currentFrame(), 1);
  EXPECT_EQ(ani->currentFrame(), 1);
  EXPECT_EQ(fill->currentFrame(), 1);
  EXPECT_EQ(knob->currentFrame(), 1);
  EXPECT_DOUBLE_EQ(knob->x(), kKnobX);
  for (const auto& c : {knob, fill, volbar, handle}) EXPECT_TRUE(c->handCursor()) << c->name();
  EXPECT_DOUBLE_EQ(player().timeBar().max, 500);
  EXPECT_DOUBLE_EQ(player().volume(), 1);
  EXPECT_DOUBLE_EQ(music->soundTransform().volume, 1);
  EXPECT_DOUBLE_EQ(ani->soundTransform().volume, 1);
  EXPECT_DOUBLE_EQ(handle->x(), 755);
  EXPECT_EQ(volbar->currentFrame(), kVolFrames);
}

TEST_F(MusicWithAniTest, PlayRunsBothAndTheKnobFollowsPauseHoldsBothAndResumesThem) {
  show();
  tap("btn_play");
  EXPECT_TRUE(player().isPlay());
  t.frames(40);
  const int frame = music->currentFrame();
  // At most one round of the animation's 50 frames has run here, so the wrap only matters in the
  // modulo at the end of the test.
  const int aniFrame = ani->currentFrame();
  EXPECT_GE(frame, 40);
  EXPECT_DOUBLE_EQ(knob->x(), knobXOf(frame));
  EXPECT_EQ(fill->currentFrame(), fillFrameOf(frame));
  tap("btn_play");  // already playing: nothing
  EXPECT_EQ(music->currentFrame(), frame);

  // Emptied so that the whole log can be compared below, which also catches a line logged twice by
  // one press.
  t.logs().clear();
  tap("btn_pause");
  EXPECT_TRUE(t.logs().contains("pause"));
  EXPECT_FALSE(player().isPlay());
  t.frames(5);
  EXPECT_EQ(music->currentFrame(), frame);
  EXPECT_EQ(ani->currentFrame(), aniFrame);
  tap("btn_pause");  // logged also when nothing plays
  EXPECT_EQ(t.logs().lines(), (std::vector<std::string>{"pause", "pause"}));

  tap("btn_play");
  t.frames(1);
  EXPECT_EQ(music->currentFrame(), frame + 1);
  // The animation loops: from frame 50 the next one is 50 % 50 + 1 = 1.
  EXPECT_EQ(ani->currentFrame(), aniFrame % kAniFrames + 1);
}

TEST_F(MusicWithAniTest, StopPutsBothOnFrameOneAndTheKnobStaysAtTheStartUntilPlay) {
  show();
  tap("btn_play");
  t.frames(30);
  t.logs().clear();
  tap("btn_stop");
  EXPECT_TRUE(t.logs().contains("stop"));
  EXPECT_FALSE(player().isPlay());
  // Exactly the start, not the 100.67 that belongs to frame 1.
  EXPECT_DOUBLE_EQ(knob->x(), kKnobX);
  EXPECT_EQ(fill->currentFrame(), 1);
  t.frames(3);
  for (const auto& c : {music, ani}) {
    EXPECT_EQ(c->currentFrame(), 1) << c->name();
    EXPECT_FALSE(c->isPlaying()) << c->name();
  }
  EXPECT_DOUBLE_EQ(knob->x(), kKnobX);  // the tracking has ended
  tap("btn_play");
  t.frames(1);
  EXPECT_EQ(music->currentFrame(), 2);
  EXPECT_EQ(ani->currentFrame(), 2);
  EXPECT_DOUBLE_EQ(knob->x(), knobXOf(2));
}

TEST_F(MusicWithAniTest, APressOnTheMiddleOfTheFillSeeksTheMusicOnly) {
  show();
  tap("btn_play");
  t.frames(10);
  const int aniFrame = ani->currentFrame();
  // (300 - 100) / 400 = 0.5, and half of 600 frames is frame 300.
  pressFill(300);
  EXPECT_TRUE(player().isPlay());
  EXPECT_EQ(music->currentFrame(), 300);
  EXPECT_DOUBLE_EQ(knob->x(), 300);
  EXPECT_EQ(fill->currentFrame(), 51);
  EXPECT_EQ(ani->currentFrame(), aniFrame);
  t.frames(1);
  EXPECT_EQ(music->currentFrame(), 301);
  EXPECT_EQ(ani->currentFrame(), aniFrame + 1);
}

TEST_F(MusicWithAniTest, AKnobDragReleasedWhilePausedOrStoppedPlaysFromTheSoughtFrame) {
  for (const char* hold : {"btn_pause", "btn_stop"}) {
    SCOPED_TRACE(hold);
    show();
    tap("btn_play");
    t.frames(12);
    tap(hold);
    // The pause leaves the animation where it stood and the stop puts it on frame 1; the drag must
    // keep either.
    const int aniFrame = ani->currentFrame();

    ASSERT_TRUE(t.pressNamed("btn_timeline"));
    EXPECT_FALSE(player().isPlay());
    EXPECT_EQ(t.stage().dragged(), knob.get());
    t.move(700, 100);  // held to TIMELINE_MAX - 5, its y kept
    EXPECT_DOUBLE_EQ(knob->x(), 495);
    EXPECT_DOUBLE_EQ(knob->y(), kBarY - 10);
    t.move(300, 100);
    t.release(300, 100);
    EXPECT_EQ(t.stage().dragged(), nullptr);
    EXPECT_TRUE(player().isPlay());
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(ani->isPlaying());
    EXPECT_EQ(music->currentFrame(), 300);
    // No frame has run since the release, so the animation plays but has not moved yet.
    EXPECT_EQ(ani->currentFrame(), aniFrame);
    // Clears the stage for the next round, which shows a new page with the same names.
    t.stage().removeChild(page);
  }
}

TEST_F(MusicWithAniTest, ThePressOnTheKnobHoldsBothAndEndsTheTrackingUntilTheRelease) {
  show();
  tap("btn_play");
  t.frames(5);
  ASSERT_TRUE(t.pressNamed("btn_timeline"));
  EXPECT_FALSE(music->isPlaying());
  EXPECT_FALSE(ani->isPlaying());
  const double x = knob->x();
  t.frames(3);
  EXPECT_DOUBLE_EQ(knob->x(), x);
  // Released where it was pressed, so the seek goes back to about the same frame.
  t.release(x, 100);
  t.frames(2);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_DOUBLE_EQ(knob->x(), knobXOf(music->currentFrame()));
}

TEST_F(MusicWithAniTest, AtItsEndTheMusicWaitsOnFrameOneAndTheAnimationWhereItStood) {
  show();
  tap("btn_play");
  t.frames(3);
  pressFill(499.5);  // p = 0.99875: frame 599
  EXPECT_EQ(music->currentFrame(), 599);
  t.frames(1);  // frame 600: the end
  // The knob was placed for frame 600, while the music itself has already gone back to frame 1.
  EXPECT_DOUBLE_EQ(knob->x(), 500);
  EXPECT_EQ(music->currentFrame(), 1);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_FALSE(player().isPlay());
  const int aniFrame = ani->currentFrame();
  EXPECT_FALSE(ani->isPlaying());
  // Unlike a stop, the end does not rewind the animation.
  EXPECT_NE(aniFrame, 1);
  t.frames(1);
  // The tracking outlives the end of the music, so the next frame brings the knob to 100.67.
  EXPECT_DOUBLE_EQ(knob->x(), knobXOf(1));
  EXPECT_EQ(fill->currentFrame(), fillFrameOf(1));
  EXPECT_EQ(ani->currentFrame(), aniFrame);

  tap("btn_play");
  t.frames(1);
  EXPECT_EQ(music->currentFrame(), 2);
  EXPECT_EQ(ani->currentFrame(), aniFrame + 1);
}

TEST_F(MusicWithAniTest, ASeekPastTheEndEndsTheMusicAndThePressPlaysItFromFrameOne) {
  show();
  // (505 - 100) / 400 = 1.0125, which is beyond frame 600. The end script holds the music on frame
  // 1 during the seek, and the play has to come after it or the music would stay held.
  pressFill(505);  // p above 1: the last frame, whose end script runs
  EXPECT_TRUE(player().isPlay());
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(music->currentFrame(), 1);
  t.frames(1);
  EXPECT_EQ(music->currentFrame(), 2);
}

TEST_F(MusicWithAniTest, FocusLossHoldsOnlyTheMusicAndTheReturnPlaysItOn) {
  show();
  tap("btn_play");
  t.frames(12);
  t.deactivate();
  const int frame = music->currentFrame();
  const int aniFrame = ani->currentFrame();
  EXPECT_FALSE(music->isPlaying());
  EXPECT_TRUE(ani->isPlaying());
  // isPlay stays true through the focus loss although the music stands. After a pause it is false,
  // and the return then starts nothing, as the second half checks.
  EXPECT_TRUE(player().isPlay());
  t.frames(5);
  EXPECT_EQ(music->currentFrame(), frame);
  EXPECT_EQ(ani->currentFrame(), aniFrame + 5);
  t.activate();
  t.frames(1);
  EXPECT_EQ(music->currentFrame(), frame + 1);

  tap("btn_pause");
  t.deactivate();
  t.activate();
  t.frames(2);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_FALSE(ani->isPlaying());
  EXPECT_EQ(music->currentFrame(), frame + 1);
}

TEST_F(MusicWithAniTest, TheHandleSetsTheVolumeAtItsReleaseOnly) {
  show();
  ASSERT_TRUE(t.pressNamed("btn_volline"));
  EXPECT_EQ(t.stage().dragged(), handle.get());
  // The pointer's y of 100 is far off the bar; the drag follows x alone.
  t.move(720.7, 100);
  EXPECT_DOUBLE_EQ(handle->x(), 720.7);
  EXPECT_DOUBLE_EQ(handle->y(), kVolY + 5);
  EXPECT_DOUBLE_EQ(player().volume(), 1);
  EXPECT_DOUBLE_EQ(music->soundTransform().volume, 1);
  t.release(720.7, 100);
  EXPECT_EQ(t.stage().dragged(), nullptr);
  EXPECT_DOUBLE_EQ(player().volume(), 22 / 57.0);
  EXPECT_DOUBLE_EQ(music->soundTransform().volume, 22 / 57.0);
  // The handle reaches the music only; the animation keeps its own full volume.
  EXPECT_DOUBLE_EQ(ani->soundTransform().volume, 1);
  EXPECT_EQ(volbar->currentFrame(), 3);

  // The drag's right end is 750: 52/57, not full volume.
  ASSERT_TRUE(t.pressNamed("btn_volline"));
  t.move(790, kVolY);
  t.release(790, kVolY);
  EXPECT_DOUBLE_EQ(handle->x(), 750);
  EXPECT_DOUBLE_EQ(player().volume(), 52 / 57.0);

  // A press on the bar's right end gives full volume; one at its left end silence.
  pressAt(755, kVolY + 1);
  // A press on the bar is not bound by the drag's end at 750, so this is how the handle gets back
  // to 755.
  EXPECT_DOUBLE_EQ(handle->x(), 755);
  EXPECT_DOUBLE_EQ(player().volume(), 1);
  EXPECT_EQ(volbar->currentFrame(), kVolFrames);
  pressAt(698.5, kVolY + 1);
  // 698.5 is half a unit in, and the whole part of 0.5 is 0.
  EXPECT_DOUBLE_EQ(player().volume(), 0);
  EXPECT_EQ(volbar->currentFrame(), 1);
  EXPECT_DOUBLE_EQ(music->soundTransform().volume, 0);
}

TEST_F(MusicWithAniTest, LeavingMidDragEndsTheDragAndTheReleaseListenerAndThePresses) {
  for (const char* dragged : {"btn_timeline", "btn_volline"}) {
    SCOPED_TRACE(dragged);
    show();
    ASSERT_TRUE(t.pressNamed(dragged));
    ASSERT_NE(t.stage().dragged(), nullptr);
    t.stage().removeChild(page);
    EXPECT_EQ(page->controller(), nullptr);
    EXPECT_EQ(t.stage().dragged(), nullptr);
    // The stage outlives the page, so a listener left on it would still be called after the
    // controller is gone.
    EXPECT_FALSE(t.stage().hasListener(rt::Event::kMouseUp));
    // The test's own pointer keeps the page and its children alive after the removal, so their
    // listeners can still be looked at.
    for (const char* name : {"btn_play", "btn_pause", "btn_stop", "btn_timeline", "mc_timebar",
                             "btn_volline", "mc_volbar"})
      EXPECT_FALSE(page->childByName(name)->hasListener(rt::Event::kMouseDown)) << name;
    t.release(300, 100);
  }
}

TEST_F(MusicWithAniTest, APageWithoutMusicSetsUpItsBarAndIgnoresEveryPress) {
  show(false);
  // The setup still runs without music: the fill moved from 7 to 1 and the handle from 720 to 755.
  EXPECT_EQ(fill->currentFrame(), 1);
  EXPECT_DOUBLE_EQ(handle->x(), 755);
  t.logs().clear();
  tap("btn_play");
  tap("btn_pause");
  tap("btn_stop");
  ASSERT_TRUE(t.pressNamed("btn_timeline"));
  EXPECT_EQ(t.stage().dragged(), nullptr);
  t.release(250, 100);
  pressFill(300);
  // The handle now stands at 755, so this press lands on the bar, where it would otherwise give 22
  // / 57.
  pressAt(720, kVolY + 1);
  t.deactivate();
  t.activate();
  EXPECT_FALSE(player().isPlay());
  EXPECT_EQ(fill->currentFrame(), 1);
  EXPECT_DOUBLE_EQ(knob->x(), kKnobX);
  EXPECT_DOUBLE_EQ(handle->x(), 755);
  EXPECT_DOUBLE_EQ(player().volume(), 1);
  // Even the pause, which logs on a page with music when nothing plays, writes nothing here.
  EXPECT_TRUE(t.logs().lines().empty());
}

}  // namespace
}  // namespace lectern::players
