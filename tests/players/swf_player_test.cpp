// The animation player on a page shown as the shell shows it: start and load, the per-frame
// update and the end, transport, sections, the timeline, fit and full screen with the hiding
// bar, the volume pop-up and the shared volume, the explanation, instruments, the two-file
// selector, focus, and pages the player cannot run on.
#include "players/swf_player.h"

#include <gtest/gtest.h>

#include "players/player_fixture.h"
#include "runtime/core/format.h"
#include "runtime/display/stage.h"

namespace lectern::players::testing {
namespace {

constexpr double kSpan = 300;  // the page knob's range, 300 .. 600

// Follows one start from the welcome line to the first update. With no explanation on the page the
// missing-sound line is logged and the start goes on regardless.
TEST_F(PlayerTest, StartsWithTheMovieHoldingOnFrameOne) {
  open({});
  ASSERT_NE(player(), nullptr);
  ASSERT_TRUE(player()->ready());
  const auto& log = t.logs();
  const int welcome = log.indexOf("歡迎光臨SWF播放器");
  // Fatal, because the index is used on the next line to read the entry that must follow the
  // welcome directly.
  ASSERT_GE(welcome, 0);
  EXPECT_EQ(log.lines()[welcome + 1], rt::fileUrl(base / "swf" / "hundred"));
  EXPECT_TRUE(log.contains("Error : 元件庫沒有 sound_explain 元件,無法黏貼"));
  for (const char* line : {"onComplete", "yo1", "width:800   height600", "width2:800   height600"})
    EXPECT_TRUE(log.contains(line)) << line;
  EXPECT_FALSE(player()->isPlay());
  EXPECT_EQ(movieFrame(), 1);
  EXPECT_FALSE(movie()->isPlaying());
  // The knob was drawn at 300.6, so the lower end shows the fraction being dropped.
  EXPECT_EQ(player()->pageRange().min, 300);
  EXPECT_EQ(player()->pageRange().max, 600);
  EXPECT_EQ(player()->maxBarRange().min, 100);
  EXPECT_EQ(player()->maxBarRange().max, 600);
  EXPECT_FALSE(control("maxBar")->visible());
  // The knob is placed by the per-frame update, so one frame has to run first. Frame 1 of 100 then
  // stands at 300 + 300 * 1 / 100 = 303, not at the very start of the bar.
  t.frames(1);
  EXPECT_DOUBLE_EQ(control("btn_timeline")->x(), 300 + kSpan / 100);
  EXPECT_EQ(clip("mc_timebar")->currentFrame(), 1);
  // The box of 640 x 360 over a movie of 800 x 600.
  EXPECT_DOUBLE_EQ(control("mc_ani")->scaleX(), 0.8);
  EXPECT_DOUBLE_EQ(control("mc_ani")->scaleY(), 0.6);
}

TEST_F(PlayerTest, PlaysToTheEndAndRewinds) {
  open({});
  tap("btn_play");
  EXPECT_TRUE(player()->isPlay());
  // Play starts from frame 1, so 49 steps reach frame 50. The 30-frame time bar shows 50 * 30 /
  // 100 = 15 whole steps, plus one: frame 16. At frame 99 the 29.7 is cut to 29, which gives 30.
  t.frames(49);
  EXPECT_EQ(movieFrame(), 50);
  EXPECT_EQ(clip("mc_timebar")->currentFrame(), 16);
  EXPECT_EQ(clip("maxBar.mc_timebar")->currentFrame(), 16);
  EXPECT_DOUBLE_EQ(control("btn_timeline")->x(), 300 + kSpan / 2);
  EXPECT_DOUBLE_EQ(control("maxBar.btn_timeline")->x(), 100 + 500 / 2.0);
  t.frames(49);
  EXPECT_EQ(movieFrame(), 99);
  EXPECT_EQ(clip("mc_timebar")->currentFrame(), 30);
  // The step that reaches frame 100 also rewinds, so the last frame is not seen resting. The knob
  // goes to 300 exactly, not to the 303 an update on frame 1 would give.
  t.frames(1);
  EXPECT_EQ(movieFrame(), 1);
  EXPECT_FALSE(movie()->isPlaying());
  EXPECT_FALSE(player()->isPlay());
  EXPECT_DOUBLE_EQ(control("btn_timeline")->x(), 300);
  EXPECT_EQ(clip("mc_timebar")->currentFrame(), 1);
  t.frames(3);  // the update has stopped: the knob stays at its start
  EXPECT_DOUBLE_EQ(control("btn_timeline")->x(), 300);
}

TEST_F(PlayerTest, PauseStopAndPlayAgain) {
  open({});
  tap("btn_play");
  t.frames(39);
  ASSERT_EQ(movieFrame(), 40);
  struct Step {
    const char* press;
    int frames;
    int movieFrame;
    bool isPlay;
    double knob;
  };
  // The steps build on each other. Pause leaves the update running, so the knob keeps matching the
  // frame: 300 + 300 * 40 / 100 = 420. Stop, checked with no frame in between, must rewind movie
  // and knob at once; the pause after it starts the update again, hence 303 where stop left 300.
  const Step steps[] = {
      {"btn_pause", 5, 40, false, 300 + kSpan * 40 / 100},
      {"btn_play", 1, 41, true, 300 + kSpan * 41 / 100},
      {"btn_play", 1, 42, true, 300 + kSpan * 42 / 100},  // play while playing: no change
      {"btn_stop", 0, 1, false, 300},
      {"btn_pause", 1, 1, false, 300 + kSpan / 100},  // the update shows frame 1 again
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.press);
    tap(s.press);
    t.frames(s.frames);
    EXPECT_EQ(movieFrame(), s.movieFrame);
    EXPECT_EQ(player()->isPlay(), s.isPlay);
    EXPECT_DOUBLE_EQ(control("btn_timeline")->x(), s.knob);
    EXPECT_TRUE(player()->hidePending());  // every transport press restarts the delay
  }
}

// Sections are 1 to 49 and 50 to 100. Reaching a section's end rewinds to that section's own start
// and stops; it does not run on into the next one.
TEST_F(PlayerTest, SectionsPlayOneAtATime) {
  open(PageArt().load("sections").withSectionButtons());
  EXPECT_TRUE(t.logs().contains("haveSection"));
  EXPECT_TRUE(t.logs().contains("haveSection2"));
  ASSERT_TRUE(player()->haveSection());
  EXPECT_EQ(clip("btn_prevSection")->currentFrame(), 3);
  EXPECT_EQ(clip("btn_nextSection")->currentFrame(), 1);
  EXPECT_EQ(clip("maxBar.btn_prevSection")->currentFrame(), 3);
  tap("btn_play");
  t.frames(48);
  EXPECT_EQ(movieFrame(), 1);  // 49 reached: the first section ended
  EXPECT_FALSE(player()->isPlay());
  // The movie had stopped at the end of the first section, yet changing section starts it playing
  // from frame 50. The buttons of both bars are updated, whichever one was pressed.
  tap("btn_nextSection");
  EXPECT_EQ(player()->sectionIndex(), 1);
  EXPECT_EQ(movieFrame(), 50);
  EXPECT_TRUE(player()->isPlay());
  EXPECT_EQ(clip("btn_nextSection")->currentFrame(), 3);
  EXPECT_EQ(clip("btn_prevSection")->currentFrame(), 1);
  EXPECT_EQ(clip("maxBar.btn_nextSection")->currentFrame(), 3);
  tap("btn_nextSection");  // disabled: nothing
  EXPECT_EQ(player()->sectionIndex(), 1);
  // The middle of the page bar during the second section.
  t.press(450, 523);
  t.release(450, 523);
  // The bar now stands for the current section alone: 450 is halfway along 300 to 600, and halfway
  // from 50 to 100 is 75. Over the whole movie the same press would have given 50.
  EXPECT_EQ(movieFrame(), 75);
  // 25 more steps reach 100, the section's end, and the rewind goes to 50 and not to the movie's
  // first frame.
  t.frames(25);
  EXPECT_EQ(movieFrame(), 50);
  EXPECT_FALSE(player()->isPlay());
  EXPECT_FALSE(movie()->isPlaying());
}

TEST_F(PlayerTest, AMovieOfOneSectionDisablesBothButtons) {
  // With one section, 1 to 40, the current section is first and last at once, so neither direction
  // is open.
  open(PageArt().load("single").withSectionButtons());
  EXPECT_TRUE(t.logs().contains("haveSection1"));
  EXPECT_EQ(clip("btn_prevSection")->currentFrame(), 3);
  EXPECT_EQ(clip("btn_nextSection")->currentFrame(), 3);
}

TEST_F(PlayerTest, TheTimeBarSeeksAndTheKnobDragsAlongItsBar) {
  open(PageArt().load("hundred_wide").withSelector());
  struct Press {
    double x;
    int frame;
  };
  // y 523 is the middle of the fill, which spans 520 to 526. The left end gives frame 1, not 0.
  // The fill is drawn to 610 but the range ends at 600, so 605 is held to the last frame.
  for (const Press& p : {Press{450, 50}, Press{300, 1}, Press{605, 100}}) {
    // Stopped before every press, so that isPlay afterwards is the seek's own doing.
    tap("btn_stop");
    t.press(p.x, 523);
    t.release(p.x, 523);
    EXPECT_EQ(movieFrame(), p.frame) << p.x;
    EXPECT_TRUE(player()->isPlay());
    EXPECT_EQ(clip("btn_one")->currentFrame(), 2);
  }
  tap("btn_pause");
  const double y = control("btn_timeline")->y();
  t.press(control("btn_timeline")->x(), y);
  t.move(700, y + 40);
  t.frames(3);
  // The pointer is at 700 and 40 lower, but the knob keeps its y and stays at 595. The left end
  // has no such margin: the knob goes right down to 300.
  EXPECT_DOUBLE_EQ(control("btn_timeline")->x(), 595);  // held 5 short of the end
  EXPECT_DOUBLE_EQ(control("btn_timeline")->y(), y);
  const int held = movieFrame();
  t.move(200, y);
  EXPECT_DOUBLE_EQ(control("btn_timeline")->x(), 300);
  // Dragging moves the knob without seeking; the movie changes frame on release.
  EXPECT_EQ(movieFrame(), held);
  // Released beyond the bar's end: the pointer counts, the movie plays from its last frame.
  t.move(700, y);
  t.release(700, y);
  // The frame comes from the pointer, held to the range, and not from the knob: the knob's 595
  // would have given about frame 98.
  EXPECT_EQ(movieFrame(), 100);
  EXPECT_TRUE(player()->isPlay());
  EXPECT_EQ(t.stage().dragged(), nullptr);
}

TEST_F(PlayerTest, MaximiseAndRestore) {
  struct Case {
    const char* kind;
    bool maxBg;
    double sx, sy, x, y;
  };
  // The movie is 640 by 400 and the page 800 by 600. With maxBg it keeps its proportions: the
  // smaller factor, 1.25, makes it 500 high and leaves (600 - 500) / 2 = 50 above. Without maxBg
  // it is stretched by 1.25 and 1.5 to cover the page from its corner.
  const Case cases[] = {{"", true, 1.25, 1.25, 0, 50},
                        {"", false, 1.25, 1.5, 0, 0},
                        {"fixedScreen", false, 1.25, 1.5, 0, 0},
                        {"stage", false, 1.25, 1.5, 0, 0},
                        {"stageAtLoad", false, 1.25, 1.5, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + (c.maxBg ? " with maxBg" : ""));
    open(PageArt().load("wide").ofKind(c.kind).withMaxBg(c.maxBg));
    ASSERT_TRUE(player() && player()->movie());
    auto* page = this->page();
    auto* ani = control("mc_ani");
    // Taken before maximising, which moves the holder up among the page's children; restoring has
    // to put it back at this index so it covers the same things as before.
    const int index = page->indexOf(ani);
    tap("btn_max");
    EXPECT_TRUE(player()->maximised());
    EXPECT_DOUBLE_EQ(ani->scaleX(), c.sx);
    EXPECT_DOUBLE_EQ(ani->scaleY(), c.sy);
    EXPECT_DOUBLE_EQ(ani->x(), c.x);
    EXPECT_DOUBLE_EQ(ani->y(), c.y);
    const int top = page->numChildren() - 1;
    // From the top: the bar, the movie, then maxBg. The bar must stay above the movie or its
    // buttons could not be pressed.
    EXPECT_EQ(page->indexOf(control("maxBar")), top);
    EXPECT_EQ(page->indexOf(ani), top - 1);
    if (c.maxBg) {
      EXPECT_TRUE(control("maxBg")->visible());
      EXPECT_EQ(page->indexOf(control("maxBg")), top - 2);
    }
    tap("maxBar.btn_min");
    EXPECT_FALSE(player()->maximised());
    // Back in the 640 by 360 box the 400-high movie is scaled by 0.9 in height alone.
    EXPECT_DOUBLE_EQ(ani->scaleX(), 640.0 / 640);
    EXPECT_DOUBLE_EQ(ani->scaleY(), 360.0 / 400);
    EXPECT_DOUBLE_EQ(ani->x(), 80);
    EXPECT_DOUBLE_EQ(ani->y(), 120);
    EXPECT_EQ(page->indexOf(ani), index);
    if (c.maxBg) {
      EXPECT_FALSE(control("maxBg")->visible());
    }
    leave();
  }
  EXPECT_TRUE(t.logs().contains("1:800   600"));
  EXPECT_TRUE(t.logs().contains("2:640   400"));
}

TEST_F(PlayerTest, TheStageKindsTakeTheStageSize) {
  // Input comes as window pixels: the window follows the stage.
  auto resize = [this](double w, double h) {
    t.stage().setNominalSize(w, h);
    t.stage().setWindowSize(w, h);
  };
  // The stage's size changes between the load and the maximise.
  struct Case {
    const char* kind;
    double sx, sy;
  };
  // The resize between load and maximise tells the kinds apart. "stage" reads the size when
  // maximising and gets 1000 by 500; "stageAtLoad" keeps the 800 by 600 it found at the load;
  // "fixedScreen" does not follow the stage.
  for (const Case& c :
       {Case{"stage", 1000.0 / 640, 500.0 / 400}, Case{"stageAtLoad", 800.0 / 640, 600.0 / 400},
        Case{"fixedScreen", 800.0 / 640, 600.0 / 400}}) {
    SCOPED_TRACE(c.kind);
    // The case before left the stage at 1000 by 500, so the starting size has to be set again
    // before the page opens.
    resize(800, 600);
    open(PageArt().load("wide").ofKind(c.kind));
    resize(1000, 500);
    t.logs().clear();
    const double pageWidth = page()->width();  // logged before the holder grows
    tap("btn_max");
    EXPECT_DOUBLE_EQ(control("mc_ani")->scaleX(), c.sx);
    EXPECT_DOUBLE_EQ(control("mc_ani")->scaleY(), c.sy);
    if (std::string(c.kind) != "fixedScreen") {
      // The log was cleared just before, so this compares all that maximising writes: for the
      // stage kinds one line with the page's width, without the two size lines of the other kinds.
      EXPECT_EQ(t.logs().lines(), std::vector<std::string>{rt::formatNumber(pageWidth)});
    }
    leave();
  }
}

// The content page never asks for autoplay; a player started with it runs at once, unless the
// page has an explanation.
class AutoplayPlayer : public SwfPlayer {
 public:
  using SwfPlayer::SwfPlayer;
  // Hides the base's init by name, so starting this class with its two paths lands here and adds
  // the autoplay flag. It must keep this parameter list to be usable as a registered controller.
  void init(const std::filesystem::path& first,
            const std::optional<std::filesystem::path>& second) {
    SwfPlayer::init(first, second, true);
  }
};

TEST_F(PlayerTest, AutoplayWaitsOnlyForAnExplanation) {
  // Registers the subclass under the player's own name while this object lives, so pages that ask
  // for "SwfPlayer" get it. player() still finds it, as it derives from SwfPlayer.
  content::ScopedController autoplay("SwfPlayer", content::controllerClassOf<AutoplayPlayer>());
  for (bool explain : {false, true}) {
    SCOPED_TRACE(explain ? "with sound_explain" : "without");
    open(explain ? PageArt().withExplain() : PageArt());
    ASSERT_NE(player(), nullptr);
    ASSERT_NE(player()->movie(), nullptr);
    // The flag must yield to the explanation: with sound_explain on the page the movie stays on
    // frame 1 even though autoplay was requested.
    EXPECT_EQ(player()->isPlay(), !explain);
    t.frames(3);
    EXPECT_EQ(movieFrame() > 1, !explain);
    leave();
  }
}

TEST_F(PlayerTest, TheFullScreenBarHidesAndComesBack) {
  open(PageArt().load("wide"));
  tap("btn_max");
  // The delay is 3000 ms, so the times sit just short of it and just past it. The pause press
  // restarts it, which is why the bar is still up 5800 ms after maximising.
  t.advance(2900);
  EXPECT_TRUE(control("maxBar")->visible());
  tap("maxBar.btn_pause");  // restarts the delay
  t.advance(2900);
  EXPECT_TRUE(control("maxBar")->visible());
  t.press(300, 523 + 30);  // maxBar's fill: the delay is left alone
  t.release(300, 553);
  // 2900 + 150 ms since the pause press passes 3000. Had the press on the fill restarted the
  // delay, the bar would still be showing.
  t.advance(150);
  EXPECT_FALSE(control("maxBar")->visible());
  // A press on the movie brings the bar back for another 3000 ms.
  t.press(400, 200);
  t.release(400, 200);
  EXPECT_TRUE(control("maxBar")->visible());
  t.advance(2990);
  EXPECT_TRUE(control("maxBar")->visible());
  t.advance(20);
  EXPECT_FALSE(control("maxBar")->visible());
  // Back to the normal view: a press on the movie there does nothing.
  t.press(400, 200);
  t.release(400, 200);
  // The press before this brought the bar back, as btn_min has to be showing to be pressed.
  // Restoring also cancels the pending hide.
  tap("maxBar.btn_min");
  EXPECT_FALSE(player()->maximised());
  EXPECT_FALSE(player()->hidePending());
  t.press(300, 300);
  t.release(300, 300);
  EXPECT_FALSE(control("maxBar")->visible());
}

TEST_F(PlayerTest, TheVolumePopUpAndTheSharedVolume) {
  shell->volume = 0.5;
  open({});
  EXPECT_DOUBLE_EQ(player()->volume(), 0.5);
  EXPECT_DOUBLE_EQ(movie()->soundTransform().volume, 0.5);
  tap("btn_volume.btn_vol");
  EXPECT_EQ(clip("btn_volume")->currentFrame(), 2);
  auto* knob = control("btn_volume.volSlider");
  ASSERT_NE(knob, nullptr);
  // The knob runs from -100 for full volume to -28 for none, 72 units in all, so 0.5 stands at
  // -100 + 36 = -64.
  EXPECT_DOUBLE_EQ(knob->y(), -64);
  // A slide from the knob: the pointer far above gives 1, far below 0, -63.7 in between.
  const double popUpY = control("btn_volume")->y();
  t.press(708, popUpY - 64);
  struct Move {
    double y;
    double knob, volume;
  };
  // The knob takes whole units and drops the fraction toward zero: -63.7 becomes -63, and the
  // volume follows from the knob as (63 - 28) / 72 = 35 / 72. Beyond the track both are held at
  // its ends.
  for (const Move& m : {Move{-300, -100, 1}, Move{-10, -28, 0}, Move{-63.7, -63, 35.0 / 72}}) {
    t.move(708, popUpY + m.y);
    EXPECT_DOUBLE_EQ(knob->y(), m.knob) << m.y;
    EXPECT_DOUBLE_EQ(player()->volume(), m.volume) << m.y;
  }
  t.release(708, popUpY - 63.7);
  t.move(708, popUpY - 90);
  EXPECT_DOUBLE_EQ(player()->volume(), 35.0 / 72);  // no slide after the release
  // A press on the track sets the volume once.
  t.press(763, popUpY - 46);
  // The track is 6 wide at x 760, so 763 is its middle; at -46 the volume is (46 - 28) / 72 =
  // 0.25. Unlike a press on the knob this starts no slide, so the move after it changes nothing.
  EXPECT_DOUBLE_EQ(player()->volume(), 0.25);
  t.move(763, popUpY - 90);
  EXPECT_DOUBLE_EQ(player()->volume(), 0.25);
  t.release(763, popUpY - 90);
  EXPECT_DOUBLE_EQ(movie()->soundTransform().volume, 0.25);
  tap("btn_volume.btn_vol");
  EXPECT_EQ(clip("btn_volume")->currentFrame(), 1);
  leave();
  // The shell still held the 0.5 the player began with; leaving the page writes the new volume
  // back for the next player.
  EXPECT_DOUBLE_EQ(shell->volume, 0.25);
}

TEST_F(PlayerTest, TheFullScreenPopUpKeepsTheBarUpWhileHeld) {
  open({});
  tap("btn_max");
  tap("maxBar.btn_volume.btn_vol");
  EXPECT_EQ(clip("maxBar.btn_volume")->currentFrame(), 2);
  const rt::Point knob = t.centreOf(*control("maxBar.btn_volume.volSlider"));
  t.press(knob.x, knob.y);
  // Holding the knob cancels the hide outright, so 5000 ms, well over the delay, leaves the bar
  // up. The release starts a full 3000 ms anew.
  EXPECT_FALSE(player()->hidePending());
  // 36 is half of the track's 72 units, so the knob goes from full volume to 0.5.
  t.move(knob.x, knob.y + 36);
  t.advance(5000);
  EXPECT_TRUE(control("maxBar")->visible());
  EXPECT_DOUBLE_EQ(player()->volume(), 0.5);
  t.release(knob.x, knob.y + 36);
  t.advance(2990);
  EXPECT_TRUE(control("maxBar")->visible());
  t.advance(20);
  EXPECT_FALSE(control("maxBar")->visible());
}

TEST_F(PlayerTest, TheExplanationPlaysOnceAndFollowsTheFocus) {
  open(PageArt().withExplain());
  ASSERT_TRUE(player()->explanationPlaying());
  EXPECT_FALSE(player()->isPlay());
  t.advance(200);
  t.deactivate();
  t.advance(1000);
  // While the focus is away the explanation counts as playing although no sound is heard, so its
  // end must not be reported during the 1000 ms.
  EXPECT_TRUE(player()->explanationPlaying());
  EXPECT_FALSE(t.logs().contains("explainEnd"));
  t.activate();
  // About 0.28 s were heard before the loss: the rest, not the whole, follows the return.
  t.advance(150);
  EXPECT_FALSE(t.logs().contains("explainEnd"));
  // Tells a resume from a restart: after 0.28 + 0.15 s the sound had not ended, so it is longer
  // than that, and a restart would have reached just 0.25 s here.
  t.advance(100);
  EXPECT_TRUE(t.logs().contains("explainEnd"));
  EXPECT_FALSE(player()->explanationPlaying());
  EXPECT_EQ(movieFrame(), 1);  // the end of the explanation starts nothing
  EXPECT_FALSE(player()->isPlay());
}

TEST_F(PlayerTest, FocusLossHoldsThePlayingMovieAndReturnResumesIt) {
  open({});
  tap("btn_play");
  t.frames(10);
  t.deactivate();
  t.frames(10);
  EXPECT_EQ(movieFrame(), 11);
  // isPlay keeps the viewer's choice while the movie is held; it is what lets the return resume a
  // playing movie and leave a paused one alone.
  EXPECT_TRUE(player()->isPlay());
  t.activate();
  t.frames(2);
  EXPECT_EQ(movieFrame(), 13);
  // A paused movie stays paused.
  tap("btn_pause");
  t.deactivate();
  t.activate();
  t.frames(2);
  EXPECT_EQ(movieFrame(), 13);
}

TEST_F(PlayerTest, InstrumentButtonsOverlapAndFocusLossSilencesThem) {
  open(PageArt().withInstruments());
  EXPECT_TRUE(control("music1")->handCursor());
  // Compared with a count taken beforehand, since other channels may already be open. No time
  // passes between the taps, so the short tone cannot end in between.
  const int before = sounds.playingChannels();
  tap("music1");
  tap("music1");
  // A second press adds a channel beside the first, unlike the sound buttons of a "playMusic"
  // page, which cut the old sound off.
  EXPECT_EQ(sounds.playingChannels(), before + 2);
  tap("music2");
  EXPECT_TRUE(t.logs().contains("Error : 元件庫沒有 music_2 元件,取消播放。"));
  EXPECT_EQ(sounds.playingChannels(), before + 2);
  t.deactivate();
  t.activate();
  // Instruments are not resumed on return, as no position is kept for them.
  EXPECT_EQ(sounds.playingChannels(), 0);
  t.move(1, 1);
  t.move(t.centreOf(*control("music1")).x, t.centreOf(*control("music1")).y);
  EXPECT_EQ(clip("music1")->currentFrame(), 2);
  t.move(1, 1);
  EXPECT_EQ(clip("music1")->currentFrame(), 1);
}

TEST_F(PlayerTest, TheSelectorSwitchesMovies) {
  open(PageArt().load("hundred_wide").withSelector());
  EXPECT_EQ(clip("btn_one")->currentFrame(), 2);
  EXPECT_EQ(clip("btn_two")->currentFrame(), 1);
  tap("btn_one");  // the chosen one: nothing
  tap("btn_play");
  t.frames(20);
  tap("btn_pause");
  tap("btn_two");
  // The old movie is gone at once and the new one arrives some frames later, so code must expect a
  // null movie between the two.
  EXPECT_EQ(player()->movie(), nullptr);
  EXPECT_DOUBLE_EQ(control("btn_timeline")->x(), 300);
  EXPECT_EQ(clip("btn_two")->currentFrame(), 2);
  EXPECT_EQ(clip("btn_one")->currentFrame(), 1);
  t.frames(2);
  ASSERT_NE(player()->movie(), nullptr);
  EXPECT_EQ(movie()->totalFrames(), 10);
  // The first movie was paused when the button was pressed; a movie chosen with the selector
  // starts by itself all the same.
  EXPECT_TRUE(player()->isPlay());
  EXPECT_TRUE(movie()->isPlaying());
  // To the end: neither button shows as chosen, and either loads its file again.
  t.frames(10);
  EXPECT_FALSE(player()->isPlay());
  EXPECT_EQ(clip("btn_one")->currentFrame(), 1);
  EXPECT_EQ(clip("btn_two")->currentFrame(), 1);
  // The end cleared the mark, so the file that was just shown can be chosen again. While a button
  // shows as chosen, pressing it does nothing.
  tap("btn_two");
  t.frames(2);
  EXPECT_TRUE(player()->isPlay());
  EXPECT_EQ(movie()->totalFrames(), 10);
}

TEST_F(PlayerTest, ASelectorPressBeforeTheFirstMovieDoesNothing) {
  bool caught = false;
  openAndCatchTheLoad(PageArt().load("hundred_wide").withSelector(), [&] {
    ASSERT_NE(player(), nullptr);
    ASSERT_EQ(player()->movie(), nullptr);
    tap("btn_two");
    EXPECT_EQ(clip("btn_two")->currentFrame(), 1);
    caught = true;
  });
  EXPECT_TRUE(caught);
  ASSERT_NE(player()->movie(), nullptr);
  // 100 frames is the first file; a switch made during the load would have brought the 10-frame
  // one.
  EXPECT_EQ(movie()->totalFrames(), 100);
}

TEST_F(PlayerTest, MediaThatCannotBeShown) {
  struct Case {
    PageArt art;
    const char* line;
  };
  // The temporary stream closes at the end of this statement, so the file is complete on disk
  // before a page asks for it.
  std::ofstream(base / "swf" / "garbage") << "not a module";
  const Case cases[] = {
      {PageArt().load("missing"), "路徑錯誤"},
      {PageArt().load("garbage"), "路徑錯誤"},
      {PageArt().withoutBar(),
       "Error : 頁面缺少 btn_play、btn_pause、btn_stop、btn_timeline、"
       "mc_timebar、btn_volume、maxBar、btn_max 元件,動畫播放器不啟動。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    t.logs().clear();
    open(c.art);
    // A player object exists in all three cases, even on the page without a bar, where it logs the
    // parts it misses and does not start.
    ASSERT_NE(player(), nullptr);
    EXPECT_TRUE(t.logs().contains(c.line));
    EXPECT_EQ(player()->movie(), nullptr);
    // The page without a bar has no buttons to tap, and tap would fail on the missing name.
    if (c.art.bar) {
      tap("btn_play");  // nothing to play
      tap("btn_max");
      EXPECT_FALSE(player()->isPlay());
      EXPECT_FALSE(player()->maximised());
    }
    leave();
  }
}

TEST_F(PlayerTest, LeavingWhileTheMovieLoadsAbandonsIt) {
  shell->volume = 0.75;
  bool caught = false;
  openAndCatchTheLoad(PageArt(), [&] {
    ASSERT_NE(player(), nullptr);
    ASSERT_EQ(player()->movie(), nullptr);
    // Unloads the page from inside its own completion event, the earliest moment the player
    // exists, while its movie is still on the way.
    holder->unloadAndStop();
    caught = true;
  });
  EXPECT_TRUE(caught);
  // Two frames are enough for a movie to arrive in the other tests, so three would let an
  // abandoned load show itself in the log.
  t.frames(3);
  EXPECT_FALSE(t.logs().contains("onComplete"));
  // Leaving hands the volume back even when no movie arrived, so it has to be the 0.75 taken from
  // the shell and not a default.
  EXPECT_DOUBLE_EQ(shell->volume, 0.75);
}

}  // namespace
}  // namespace lectern::players::testing
