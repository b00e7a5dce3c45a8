// The video player's control bar: maximise and restore by kind, the hide delay and the press
// that brings the full-screen bar back, the volume pop-ups and the shared volume, and the
// timeline presses and drags of both bars with the seeks that follow.
#include <gtest/gtest.h>

#include "players/movie_player.h"
#include "players/video_page_fixture.h"
#include "runtime/display/stage.h"

namespace lectern::players::testing {
namespace {

using State = rt::VideoStream::State;

TEST_F(VideoPageTest, MaximiseByKindAndRestore) {
  struct Case {
    const char* name;
    VideoArt art;
    double sx, sy, x, y;
  };
  const Case cases[] = {
      {"full over the backdrop", VideoArt().withMaxBg().withBlock(), 2, 2, 0, 100},
      {"full without backdrop", VideoArt().withBlock(), 2, 3, 0, 0},
      {"fixed screen", VideoArt().ofKind("fixedScreen").withMaxBg(), 2, 3, 0, 0},
      {"stage", VideoArt().ofKind("stage"), 2, 3, 0, 0},
      {"stage at load", VideoArt().ofKind("stageAtLoad"), 2, 3, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t.logs().clear();
    open(c.art);
    const int placed = page()->indexOf(control("mc_ani"));
    tap("btn_max");
    auto* ani = control("mc_ani");
    EXPECT_TRUE(player()->maximised());
    EXPECT_DOUBLE_EQ(ani->scaleX(), c.sx);
    EXPECT_DOUBLE_EQ(ani->scaleY(), c.sy);
    EXPECT_DOUBLE_EQ(ani->x(), c.x);
    EXPECT_DOUBLE_EQ(ani->y(), c.y);
    const int top = page()->numChildren() - 1;
    EXPECT_EQ(page()->indexOf(control("maxBar")), top);
    EXPECT_TRUE(control("maxBar")->visible());
    const bool full = player()->kind() == VideoKind::Full;
    if (c.art.block) {
      auto* block = control("mc_block");
      EXPECT_EQ(page()->indexOf(block), top - 1);
      EXPECT_EQ(page()->indexOf(ani), top - 2);
      EXPECT_DOUBLE_EQ(block->y(), c.y);
      EXPECT_DOUBLE_EQ(block->scaleY(), c.sy);
    }
    if (c.art.maxBg && full) {  // the simple kinds leave the backdrop alone
      EXPECT_TRUE(control("maxBg")->visible());
      EXPECT_TRUE(t.logs().contains("200"));
    }
    if (full) {
      EXPECT_TRUE(t.logs().contains("800"));
      EXPECT_TRUE(t.logs().contains(c.sy == 2 ? "400" : "600"));
    }
    tap("maxBar.btn_min");
    EXPECT_FALSE(player()->maximised());
    EXPECT_FALSE(control("maxBar")->visible());
    EXPECT_DOUBLE_EQ(ani->scaleX(), 1);
    EXPECT_DOUBLE_EQ(ani->scaleY(), 1);
    EXPECT_DOUBLE_EQ(ani->x(), 80);
    EXPECT_DOUBLE_EQ(ani->y(), 120);
    EXPECT_EQ(page()->indexOf(ani), placed);
    if (c.art.block) {
      EXPECT_EQ(page()->indexOf(control("mc_block")), placed + 1);
      EXPECT_DOUBLE_EQ(control("mc_block")->x(), 80);
    }
    if (c.art.maxBg && full) {
      EXPECT_FALSE(control("maxBg")->visible());
    }
    EXPECT_FALSE(player()->hidePending());
    leave();
  }
}

TEST_F(VideoPageTest, StageAtLoadKeepsTheFactorsOfItsSetUp) {
  open(VideoArt().ofKind("stageAtLoad"));
  control("mc_ani")->setScaleX(0.5);  // the art changes after set-up
  tap("btn_max");
  EXPECT_DOUBLE_EQ(control("mc_ani")->scaleX(), 2);
}

TEST_F(VideoPageTest, TheFullScreenBarHidesAndAPressOnTheVideoBringsItBack) {
  open({});
  tap("btn_max");
  t.advance(2999);
  EXPECT_TRUE(control("maxBar")->visible());
  t.advance(2);
  EXPECT_FALSE(control("maxBar")->visible());
  t.press(400, 300);  // on the maximised video
  t.release(400, 300);
  EXPECT_TRUE(control("maxBar")->visible());
  EXPECT_TRUE(player()->hidePending());
  t.press(400, 100);  // the bar shows: a press on the video changes nothing
  t.release(400, 100);
  t.advance(3001);
  EXPECT_FALSE(control("maxBar")->visible());
  tap("btn_max");  // maxBar is hidden; the page's button still lies beneath
  EXPECT_TRUE(control("maxBar")->visible());
  // Several starts in a row leave one delay, counted from the last.
  t.advance(2000);
  tap("maxBar.btn_pause");
  t.advance(2000);
  EXPECT_TRUE(control("maxBar")->visible());
  t.advance(1001);
  EXPECT_FALSE(control("maxBar")->visible());
}

TEST_F(VideoPageTest, AHolderPlacedWhereMaximisingPutsItStillGetsItsBarBack) {
  open(VideoArt().holderAt(0, 0));
  tap("btn_max");
  ASSERT_DOUBLE_EQ(control("mc_ani")->x(), 0);
  t.advance(3001);
  ASSERT_FALSE(control("maxBar")->visible());
  t.press(400, 300);
  t.release(400, 300);
  EXPECT_TRUE(control("maxBar")->visible());
}

TEST_F(VideoPageTest, HoldingTheFullScreenVolumeKnobKeepsTheBar) {
  open({});
  tap("btn_max");
  tap("maxBar.btn_vol");
  ASSERT_EQ(clip("maxBar.btn_volume")->currentFrame(), 2);
  ASSERT_TRUE(t.pressNamed("maxBar.btn_volume.volSlider"));
  t.advance(5000);
  EXPECT_TRUE(control("maxBar")->visible());
  t.release(10, 10);
  t.advance(2999);
  EXPECT_TRUE(control("maxBar")->visible());
  t.advance(2);
  EXPECT_FALSE(control("maxBar")->visible());
}

TEST_F(VideoPageTest, TheVolumePopUpFollowsAndSetsTheOneVolume) {
  shell->volume = 0.5;
  open({});
  tap("btn_vol");
  ASSERT_EQ(clip("btn_volume")->currentFrame(), 2);
  EXPECT_DOUBLE_EQ(control("btn_volume.volSlider")->y(), -64);
  struct Step {
    double pointerY;  // relative to btn_volume at y 530
    int knob;
    double volume;
  };
  const Step steps[] = {{-120, -100, 1}, {-10, -28, 0}, {-63.7, -63, 35.0 / 72}};
  ASSERT_TRUE(t.pressNamed("btn_volume.volSlider"));
  for (const Step& s : steps) {
    t.move(705, 530 + s.pointerY);
    EXPECT_DOUBLE_EQ(control("btn_volume.volSlider")->y(), s.knob);
    EXPECT_DOUBLE_EQ(player()->volume(), s.volume);
    EXPECT_DOUBLE_EQ(stream().soundTransform().volume, s.volume);
  }
  t.release(100, 100);  // anywhere over the page ends the slide
  t.move(705, 430);
  EXPECT_DOUBLE_EQ(player()->volume(), 35.0 / 72);
  // The track jumps the knob once.
  t.press(763, 490);
  EXPECT_DOUBLE_EQ(control("btn_volume.volSlider")->y(), -40);
  t.move(763, 470);
  EXPECT_DOUBLE_EQ(control("btn_volume.volSlider")->y(), -40);
  t.release(763, 470);
  tap("btn_vol");  // closes, volume unchanged
  EXPECT_EQ(clip("btn_volume")->currentFrame(), 1);
  tap("btn_max");
  tap("maxBar.btn_vol");
  EXPECT_DOUBLE_EQ(control("maxBar.btn_volume.volSlider")->y(), -40);
  tap("maxBar.btn_min");
  EXPECT_EQ(clip("maxBar.btn_volume")->currentFrame(), 1);  // restoring closes it

  tap("btn_vol");
  ASSERT_TRUE(t.pressNamed("btn_volume.volSlider"));
  t.move(705, 400);
  t.release(705, 400);
  leave();
  EXPECT_DOUBLE_EQ(shell->volume, 1);
}

TEST_F(VideoPageTest, TheNormalTimeBarRestartsThenSeeksAndPlays) {
  open(VideoArt().withBlock());
  tap("btn_stop");
  ASSERT_TRUE(control("mc_block")->visible());
  t.logs().clear();
  t.press(450, 523);
  t.release(450, 523);
  const auto& log = t.logs();
  const int yoyo3 = log.indexOf("yoyo3");
  ASSERT_GE(yoyo3, 0);
  EXPECT_GT(log.indexOf("yoyo1"), yoyo3);
  EXPECT_GT(log.indexOf("yoyo2"), log.indexOf("yoyo1"));
  EXPECT_TRUE(player()->isPlay());
  EXPECT_TRUE(player()->onPlay());
  EXPECT_FALSE(control("mc_block")->visible());
  t.frames(1);
  EXPECT_NEAR(time(), 15, 0.1);
  EXPECT_EQ(stream().state(), State::Playing);
  // A later pause and play resumes from the sought time.
  tap("btn_pause");
  const double held = time();
  tap("btn_play");
  EXPECT_DOUBLE_EQ(time(), held);
}

TEST_F(VideoPageTest, KnobDragsHoldTheStreamAndSeekOnTheRelease) {
  struct Case {
    const char* name;
    bool maxBar;
    const char* knob;
    double pressY;
    double knobEnd, seconds;
  };
  // The normal knob stops at 595 of 300 .. 600; maxBar's runs to its end, 280 (stage 580).
  const Case cases[] = {
      {"normal bar", false, "btn_timeline", 500, 595, 29.5},
      {"full-screen bar", true, "maxBar.btn_timeline", 530, 280, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open(VideoArt().load("long.mp4_second.mp4").withSelector());
    tap("btn_two");
    tap("btn_one");
    t.frames(1);  // its duration arrives
    if (c.maxBar) tap("btn_max");
    tap("btn_pause");
    clip("btn_one")->gotoAndStop(1);
    ASSERT_TRUE(t.pressNamed(c.knob));
    EXPECT_TRUE(player()->isPlay());
    EXPECT_FALSE(player()->tracking());
    EXPECT_EQ(clip("btn_one")->currentFrame(), 2);  // the selector button pressed last
    t.move(790, c.pressY + 30);
    EXPECT_DOUBLE_EQ(control(c.knob)->x(), c.knobEnd);
    EXPECT_DOUBLE_EQ(control(c.knob)->y(), c.maxBar ? 0 : 500);
    t.release(790, c.pressY + 30);
    EXPECT_TRUE(player()->tracking());
    EXPECT_TRUE(player()->onPlay());
    t.frames(1);
    if (c.seconds < kLong) {
      EXPECT_NEAR(time(), c.seconds, 0.1);
    } else {
      EXPECT_TRUE(t.logs().contains("finish"));  // sought to the whole duration: the end
    }
    leave();
  }
}

TEST_F(VideoPageTest, TheFullScreenTimeBarSeeksOverItsOwnRange) {
  open({});
  tap("btn_play");
  tap("btn_max");
  t.advance(2000);
  t.press(317, 553);  // maxBar x 17 of -246 .. 280
  t.release(317, 553);
  EXPECT_NEAR(time(), 15, 1e-9);
  t.advance(1001);  // the press did not restart the delay
  EXPECT_FALSE(control("maxBar")->visible());
}

TEST_F(VideoPageTest, SimpleKindsSeekInWholeSecondsAndLogTheFullScreenPress) {
  open(VideoArt().ofKind("fixedScreen"));
  rt::VideoMetadata m;
  m.entries["duration"] = 29.8;
  rt::VideoMetadataEvent e(rt::VideoStream::kMetadata, m);
  stream().dispatchEvent(e);
  ASSERT_DOUBLE_EQ(player()->totalTime(), 29);
  t.press(450, 523);
  t.release(450, 523);
  EXPECT_NEAR(time(), 14.5, 1e-9);
  EXPECT_FALSE(t.logs().contains("yoyo1"));
  EXPECT_TRUE(player()->isPlay());
  tap("btn_max");
  t.press(317, 553);
  t.release(317, 553);
  EXPECT_TRUE(t.logs().contains("maxDown"));
}

TEST_F(VideoPageTest, TheFullScreenKnobDragDoesNotHoldTheBarButAReleaseMayRestartTheDelay) {
  open({});
  tap("btn_max");
  t.advance(2000);
  ASSERT_TRUE(t.pressNamed("maxBar.btn_timeline"));
  t.move(300, 530);
  const int fill = clip("mc_timebar")->currentFrame();
  t.advance(1001);
  EXPECT_FALSE(control("maxBar")->visible());           // the delay from before the press ran out
  EXPECT_EQ(clip("mc_timebar")->currentFrame(), fill);  // nothing follows the held knob
  EXPECT_DOUBLE_EQ(control("btn_timeline")->x(), 300);
  t.release(300, 530);
  EXPECT_FALSE(player()->hidePending());  // maxBar's pop-up never opened: no release handler

  t.press(400, 300);  // the bar back
  t.release(400, 300);
  tap("maxBar.btn_vol");
  tap("maxBar.btn_vol");
  t.advance(2500);
  t.press(317, 553);  // maxBar's time bar: its release now restarts the delay
  t.release(317, 553);
  t.advance(2999);
  EXPECT_TRUE(control("maxBar")->visible());
  t.advance(2);
  EXPECT_FALSE(control("maxBar")->visible());
}

}  // namespace
}  // namespace lectern::players::testing
