// The placed music clip player (Custom4) on a content page of kind "custom4": the music starts
// at once, the transport, the knob drag, a press on the fill, the end of the music, the pop-up
// volume, focus loss and return, and leaving the page.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/content_page.h"
#include "players/custom4.h"
#include "players/placed_music_rules.h"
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

// Each test puts a hand-built page on a test stage, where the player takes over its clips, and
// then steps frames and sends pointer events to it. Two state machines meet here: the music with
// its time bar, and the two-frame volume pop-up, whose track and knob exist only while it is open.
// Presses on the transport and the time bar act on the first and close the second. The arithmetic
// behind both is also checked directly, with no stage.
constexpr double kKnobX = 100;      // TIMELINE_MIN
constexpr double kBarY = 480;       // the fill; the knob sits just above it
// The range stops 10 before the fill's right edge: 100 + 410 - 10 = 500.
constexpr double kFillWidth = 410;  // TIMELINE_MAX = 500
constexpr double kPopUpX = 700, kPopUpY = 560;
constexpr int kMusicFrames = 600;
constexpr int kFillFrames = 100;

// Both frame bounds are inclusive, and the single key stands on the first of them. The child comes
// from create, so it is not there on frames outside the range.
rt::Placement placed(std::string name, int first, int last,
                     std::function<std::shared_ptr<rt::DisplayObject>()> create) {
  rt::Placement p;
  p.name = std::move(name);
  p.firstFrame = first;
  p.lastFrame = last;
  p.create = std::move(create);
  p.keys = {rt::PlacementKey{first, {}, false}};
  return p;
}

// The art box as left, top, right, bottom in the clip's own space.
struct Art {
  double left, top, right, bottom;
};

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

// btn_volume: btn_vol on both frames; the track and the knob on frame 2.
std::shared_ptr<rt::MovieClip> popUp() {
  auto def = std::make_shared<rt::TimelineDef>();
  def->frameCount = 2;
  def->placements.push_back(placed("btn_vol", 1, 2, [] {
    return clip("btn_vol", 1, 0, 0, {-20, 0, 20, 30});
  }));
  // The track spans exactly the knob's travel: y -100 is full volume and -28 is silence, 72 units
  // in all.
  def->placements.push_back(placed("slideBar", 2, 2, [] {
    return clip("slideBar", 1, 0, 0, {-3, -100, 3, -28});
  }));
  // Made at y 0, outside its travel; the player puts it at the height of the current volume when
  // the pop-up opens.
  def->placements.push_back(placed("volSlider", 2, 2, [] {
    return clip("volSlider", 1, 0, 0, {-10, -4, 10, 4});
  }));
  auto c = make<rt::MovieClip>(def);
  c->setName("btn_volume");
  c->setPosition(kPopUpX, kPopUpY);
  // Frame 1 is the closed state, with btn_vol alone.
  c->gotoAndStop(1);
  return c;
}

class PlacedMusicTest : public ::testing::Test {
 protected:
  test::TestStage t;
  std::shared_ptr<content::ContentPage> page;
  std::shared_ptr<rt::MovieClip> music, knob, fill, volume;

  // The page joins the stage last, with its clips in place, because the player starts the music at
  // that point. Without music the pointer stays null and only the bar and the pop-up are there.
  void show(bool withMusic = true) {
    rt::ClassArgs args;
    args.options["form"] = "C";
    page = make<content::ContentPage>(args);
    page->addChild(test::rect(0, 0, 800, 600));
    for (auto [name, text] : {std::pair{"loadTxt", "tune"}, std::pair{"attributeTxt", "custom4"}}) {
      auto f = make<rt::TextField>();
      f->setName(name);
      f->setText(text);
      page->addChild(f);
    }
    if (withMusic) {
      music = clip("mc_music", kMusicFrames, 0, 0, {0, 0, 0, 0});
      // Held here, so that music found playing after the show was started by the player.
      music->gotoAndStop(1);
      page->addChild(music);
    }
    double x = 20;
    for (const char* name : {"btn_play", "btn_pause", "btn_stop"}) {
      page->addChild(clip(name, 1, x, 540, {0, 0, 60, 40}));
      x += 70;
    }
    fill = clip("mc_timebar", kFillFrames, kKnobX, kBarY, {0, 0, kFillWidth, 10});
    // Any frame but 1 would do; the tests expect the player to reset it.
    fill->gotoAndStop(7);
    page->addChild(fill);
    knob = clip("btn_timeline", 2, kKnobX, kBarY - 10, {-5, -10, 5, 10});
    page->addChild(knob);
    volume = popUp();
    page->addChild(volume);
    t.stage().addChild(page);
  }
  // Only for a page on the stage: the controller is null once the page has left.
  Custom4& player() {
    auto* c = dynamic_cast<Custom4*>(page->controller());
    EXPECT_NE(c, nullptr);
    return *c;
  }
  void tap(const char* name) {
    ASSERT_TRUE(t.pressNamed(name)) << name;
    t.release(400, 300);
  }
  // y 485 is inside the fill (480 to 490) and below the knob (460 to 480), so the knob never takes
  // this press.
  void pressFill(double x) {
    t.press(x, kBarY + 5);
    t.release(x, kBarY + 5);
  }
  // btn_vol toggles, so this needs a closed pop-up; on an open one it would close it and fail the
  // check.
  void openPopUp() {
    tap("btn_vol");
    ASSERT_EQ(volume->currentFrame(), 2);
  }
  // Null while the pop-up is closed. The pop-up owns the knob, so fetch it again after each
  // opening instead of keeping the pointer.
  rt::DisplayObject* volKnob() { return volume->childByName("volSlider").get(); }
  double knobXOf(int frame) {
    return kKnobX + (500 - kKnobX) * frame / static_cast<double>(kMusicFrames);
  }
  // The last frame gives 100 * 600 / 600 + 1 = 101, one more than the fill has.
  int fillFrameOf(int frame) { return kFillFrames * frame / kMusicFrames + 1; }
};

// The pointer is held to -100..-28 and cut to a whole number toward zero, so -63.7 gives -63 and
// -64.9 gives -64. The volume is the distance up from -28 over 72: for -63 that is 35 / 72, for
// -64 it is 36 / 72 = 0.5.
TEST(PlacedMusicRulesTest, VolumeKnobFromThePointer) {
  struct Case {
    double pointerY;  // relative to the pop-up
    int knobY;
    double volume;
  };
  const Case cases[] = {{-110, -100, 1},         {-100, -100, 1}, {-64, -64, 0.5},
                        {-63.7, -63, 35 / 72.0}, {-28, -28, 0},   {-10, -28, 0},
                        {-64.9, -64, 0.5},       {30, -28, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pointerY);
    const int y = placed_music::volumeKnobFromPointer(c.pointerY);
    EXPECT_EQ(y, c.knobY);
    EXPECT_DOUBLE_EQ(placed_music::volumeOfKnob(y), c.volume);
  }
  EXPECT_DOUBLE_EQ(placed_music::volumeKnobY(1), -100);
  EXPECT_DOUBLE_EQ(placed_music::volumeKnobY(0.5), -64);
}

TEST(PlacedMusicRulesTest, TimeBarKeepsTheRealKnobXAndFractionsAreNotHeld) {
  // The half unit stays in both ends: 100.5 + 410 - 10 = 500.5.
  const auto bar = placed_music::TimeBar::of(100.5, 410);
  EXPECT_DOUBLE_EQ(bar.min, 100.5);
  EXPECT_DOUBLE_EQ(bar.max, 500.5);
  EXPECT_DOUBLE_EQ(bar.fraction(300.5), 0.5);
  // (0.5 - 100.5) / 400 = -0.25. Positions left of the bar give negative fractions, and seekFrame
  // passes them on as negative frames.
  EXPECT_DOUBLE_EQ(bar.fraction(0.5), -0.25);
  EXPECT_DOUBLE_EQ(bar.knobX(0.25), 200.5);
  EXPECT_EQ(placed_music::fillFrame(100, 1), 101);  // the clip shows its last frame
  EXPECT_EQ(placed_music::seekFrame(0.5, 600), 300);
  EXPECT_EQ(placed_music::seekFrame(-0.25, 600), -150);  // shows frame 1
}

TEST_F(PlacedMusicTest, TheMusicPlaysAtOnceAtFullVolumeAndTheKnobFollowsIt) {
  show();
  EXPECT_EQ(page->controllerClass(), "Custom4");
  EXPECT_TRUE(player().isPlay());
  EXPECT_TRUE(music->isPlaying());
  // The music is running, but no frame has been stepped since the page was shown.
  EXPECT_EQ(music->currentFrame(), 1);
  EXPECT_EQ(fill->currentFrame(), 1);
  EXPECT_EQ(knob->currentFrame(), 1);
  EXPECT_TRUE(knob->handCursor());
  EXPECT_TRUE(fill->handCursor());
  EXPECT_DOUBLE_EQ(player().volume(), 1);
  EXPECT_DOUBLE_EQ(music->soundTransform().volume, 1);
  t.frames(40);
  const int frame = music->currentFrame();
  EXPECT_GE(frame, 40);
  EXPECT_DOUBLE_EQ(knob->x(), knobXOf(frame));
  EXPECT_EQ(fill->currentFrame(), fillFrameOf(frame));

  openPopUp();
  tap("btn_play");
  EXPECT_EQ(volume->currentFrame(), 1);
  EXPECT_TRUE(music->isPlaying());
  // Play on running music closes the pop-up and leaves the position alone; it does not start the
  // tune again.
  EXPECT_EQ(music->currentFrame(), frame);
  t.frames(1);
  EXPECT_EQ(music->currentFrame(), frame + 1);
}

TEST_F(PlacedMusicTest, ThePopUpOpensWithItsKnobAtFullVolumeAndSetsTheMusicsVolume) {
  show();
  openPopUp();
  ASSERT_NE(volKnob(), nullptr);
  EXPECT_DOUBLE_EQ(volKnob()->y(), -100);
  EXPECT_TRUE(volKnob()->handCursor());

  // A slide on the knob, then a press on the track.
  ASSERT_TRUE(t.pressNamed("btn_volume.volSlider"));
  struct Step {
    double relY;
    double knobY;
    double volume;
  };
  for (const Step& s : {Step{-110, -100, 1}, Step{-64, -64, 0.5}, Step{-20, -28, 0}}) {
    SCOPED_TRACE(s.relY);
    // The pointer is 40 to the side, off the 20 wide knob. The slide goes on wherever the pointer
    // is, and only its y counts.
    t.move(kPopUpX + 40, kPopUpY + s.relY);
    EXPECT_DOUBLE_EQ(volKnob()->y(), s.knobY);
    EXPECT_DOUBLE_EQ(player().volume(), s.volume);
    EXPECT_DOUBLE_EQ(music->soundTransform().volume, s.volume);
  }
  t.release(kPopUpX + 40, kPopUpY - 20);
  t.move(kPopUpX + 40, kPopUpY - 90);
  // The move after the release would give a volume near 0.86 if the slide were still on.
  EXPECT_DOUBLE_EQ(player().volume(), 0);

  // The knob rests at -28 and covers -32 to -24, so this press reaches the track: (46 - 28) / 72 =
  // 0.25.
  t.press(kPopUpX, kPopUpY - 46);
  t.release(kPopUpX, kPopUpY - 46);
  EXPECT_DOUBLE_EQ(player().volume(), 0.25);
  EXPECT_DOUBLE_EQ(volKnob()->y(), -46);

  // Closing and opening again puts the knob where the volume stands.
  tap("btn_vol");
  EXPECT_EQ(volume->currentFrame(), 1);
  openPopUp();
  // The way back from the volume: -28 - 0.25 * 72 = -46.
  EXPECT_DOUBLE_EQ(volKnob()->y(), -46);
}

TEST_F(PlacedMusicTest, EveryOpeningOfThePageStartsAtFullVolume) {
  show();
  openPopUp();
  t.press(kPopUpX, kPopUpY - 64);
  t.release(kPopUpX, kPopUpY - 64);
  ASSERT_DOUBLE_EQ(player().volume(), 0.5);
  // The volume belongs to one showing of the page; the next show makes a new page and a new
  // player.
  t.stage().removeChild(page);
  show();
  EXPECT_DOUBLE_EQ(player().volume(), 1);
  EXPECT_DOUBLE_EQ(music->soundTransform().volume, 1);
}

TEST_F(PlacedMusicTest, AKnobDragReleasedWhilePausedPlaysFromTheSoughtFrame) {
  show();
  tap("btn_pause");
  EXPECT_FALSE(player().isPlay());
  EXPECT_FALSE(music->isPlaying());

  ASSERT_TRUE(t.pressNamed("btn_timeline"));
  EXPECT_EQ(t.stage().dragged(), knob.get());
  t.move(700, 100);  // held to TIMELINE_MAX - 5, its y kept
  EXPECT_DOUBLE_EQ(knob->x(), 495);
  EXPECT_DOUBLE_EQ(knob->y(), kBarY - 10);
  t.move(300, 100);
  t.release(300, 100);
  EXPECT_EQ(t.stage().dragged(), nullptr);
  EXPECT_TRUE(player().isPlay());
  EXPECT_TRUE(music->isPlaying());
  // (300 - 100) / 400 = 0.5 of 600 frames.
  EXPECT_EQ(music->currentFrame(), 300);
  EXPECT_EQ(fill->currentFrame(), 51);

  // A later pause holds it; the release of that press does not start it again.
  ASSERT_TRUE(t.pressNamed("btn_pause"));
  // The drag's release must have taken its listener off the stage, or this one would seek and play
  // again.
  t.release(300, 100);
  EXPECT_FALSE(music->isPlaying());
  t.frames(3);
  EXPECT_EQ(music->currentFrame(), 300);
}

TEST_F(PlacedMusicTest, ThePressOnTheKnobHoldsTheMusicAndEndsTheUpdateUntilTheRelease) {
  show();
  t.frames(5);
  ASSERT_TRUE(t.pressNamed("btn_timeline"));
  EXPECT_FALSE(player().isPlay());
  EXPECT_FALSE(music->isPlaying());
  const double x = knob->x();
  t.frames(3);
  // With the update still running, a held music would keep pulling the knob to its frame during a
  // drag.
  EXPECT_DOUBLE_EQ(knob->x(), x);
  t.release(x, 100);
  t.frames(2);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_DOUBLE_EQ(knob->x(), knobXOf(music->currentFrame()));
}

TEST_F(PlacedMusicTest, StopShowsTheStartForOneFrameThenThePositionOfFrameOne) {
  show();
  t.frames(30);
  tap("btn_stop");
  EXPECT_FALSE(player().isPlay());
  EXPECT_EQ(music->currentFrame(), 1);
  EXPECT_FALSE(music->isPlaying());
  // The stop writes the exact start, 100. The update keeps running, so one frame later the knob
  // shows frame 1's own place, 100.67.
  EXPECT_DOUBLE_EQ(knob->x(), kKnobX);
  EXPECT_EQ(fill->currentFrame(), 1);
  t.frames(1);
  EXPECT_DOUBLE_EQ(knob->x(), knobXOf(1));
  EXPECT_EQ(music->currentFrame(), 1);
}

TEST_F(PlacedMusicTest, AtItsEndTheMusicGoesBackToFrameOneHeldAndPlayStartsItThere) {
  show();
  pressFill(499.5);  // p = 0.99875: frame 599
  EXPECT_EQ(music->currentFrame(), 599);
  // The first step reaches frame 600, whose end sends the music back to frame 1; the second shows
  // that it stays there.
  t.frames(2);
  EXPECT_EQ(music->currentFrame(), 1);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_FALSE(player().isPlay());
  t.frames(1);
  // The update goes on after the end, so the knob leaves the right end without a press.
  EXPECT_DOUBLE_EQ(knob->x(), knobXOf(1));
  tap("btn_play");
  EXPECT_TRUE(player().isPlay());
  t.frames(1);
  EXPECT_EQ(music->currentFrame(), 2);
}

TEST_F(PlacedMusicTest, APressOnTheMiddleOfTheFillPlaysFromFrameThreeHundred) {
  show();
  tap("btn_stop");
  pressFill(300);
  // A press on the fill also starts music that was stopped; it does not only move it.
  EXPECT_TRUE(player().isPlay());
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(music->currentFrame(), 300);
  EXPECT_DOUBLE_EQ(knob->x(), 300);
  EXPECT_EQ(fill->currentFrame(), 51);
  t.frames(1);
  EXPECT_EQ(music->currentFrame(), 301);
}

TEST_F(PlacedMusicTest, FocusLossHoldsPlayingMusicAndTheReturnPlaysItOn) {
  show();
  t.frames(12);
  t.deactivate();
  const int frame = music->currentFrame();
  EXPECT_FALSE(music->isPlaying());
  // The player still counts as playing while the focus is away. That separates this hold from a
  // pause, after which the return leaves the music standing.
  EXPECT_TRUE(player().isPlay());
  t.frames(5);
  EXPECT_EQ(music->currentFrame(), frame);
  t.activate();
  t.frames(1);
  EXPECT_EQ(music->currentFrame(), frame + 1);

  tap("btn_pause");
  t.deactivate();
  t.activate();
  t.frames(2);
  EXPECT_FALSE(music->isPlaying());
  // One more than at the focus loss: the single frame stepped after the first return.
  EXPECT_EQ(music->currentFrame(), frame + 1);
}

TEST_F(PlacedMusicTest, TransportKnobAndFillPressesCloseThePopUp) {
  show();
  // Each entry is a whole press and release. The index in the trace names the failing one: 0 play,
  // 1 pause, 2 stop, 3 knob, 4 fill.
  const std::vector<std::function<void()>> presses{
      [&] { tap("btn_play"); },     [&] { tap("btn_pause"); }, [&] { tap("btn_stop"); },
      [&] { tap("btn_timeline"); }, [&] { pressFill(200); },
  };
  for (std::size_t i = 0; i < presses.size(); ++i) {
    SCOPED_TRACE(i);
    openPopUp();
    presses[i]();
    // Also what the next round needs, since openPopUp has to find it closed.
    EXPECT_EQ(volume->currentFrame(), 1);
  }
}

TEST_F(PlacedMusicTest, LeavingMidDragEndsTheDragAndTheReleaseListener) {
  show();
  ASSERT_TRUE(t.pressNamed("btn_timeline"));
  ASSERT_EQ(t.stage().dragged(), knob.get());
  t.stage().removeChild(page);
  EXPECT_EQ(page->controller(), nullptr);
  EXPECT_EQ(t.stage().dragged(), nullptr);
  // The listener sits on the stage, not on the page, so removing the page does not take it along
  // by itself.
  EXPECT_FALSE(t.stage().hasListener(rt::Event::kMouseUp));
  t.release(300, 100);
}

TEST_F(PlacedMusicTest, APageWithoutMusicStillRunsItsBar) {
  show(false);
  // The playing state belongs to the player and is set even with no clip to play.
  EXPECT_TRUE(player().isPlay());
  tap("btn_pause");
  tap("btn_play");
  tap("btn_stop");
  ASSERT_TRUE(t.pressNamed("btn_timeline"));
  t.release(250, 100);
  pressFill(300);
  openPopUp();
  t.press(kPopUpX, kPopUpY - 64);
  t.release(kPopUpX, kPopUpY - 64);
  // The player keeps the chosen volume although there is no music to apply it to.
  EXPECT_DOUBLE_EQ(player().volume(), 0.5);
  t.deactivate();
  t.activate();
  // Left by the press at 300: 100 * 0.5 + 1 = 51. Neither the pop-up nor the focus change touched
  // the bar.
  EXPECT_EQ(fill->currentFrame(), 51);
}

}  // namespace
}  // namespace lectern::players
