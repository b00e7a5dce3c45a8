// The video player on a page shown as the shell shows it: set-up and its log, the start states,
// the restart rule and the music-book rule, the end, the per-frame tracking, the duration
// rules, the selector, the simple kinds, the explanation and focus, and leaving the page.
#include "players/movie_player.h"

#include <gtest/gtest.h>

#include <cmath>

#include "players/video_page_fixture.h"
#include "runtime/core/format.h"
#include "runtime/display/stage.h"
#include "runtime/media/sound_queue.h"

namespace lectern::players::testing {
namespace {

using State = rt::VideoStream::State;

// Sends the stream a metadata report as a file would.
void report(rt::VideoStream& s, std::optional<double> duration) {
  // Without a value the entry is left out of the map rather than sent as zero or NaN, so listeners
  // meet a report that names no duration.
  rt::VideoMetadata m;
  if (duration) m.entries["duration"] = *duration;
  rt::VideoMetadataEvent e(rt::VideoStream::kMetadata, m);
  s.dispatchEvent(e);
}

TEST_F(VideoPageTest, OpensPausedOnTheFirstFileAndLogsTheSetUp) {
  open({});
  ASSERT_NE(player(), nullptr);
  ASSERT_TRUE(player()->ready());
  const auto& log = t.logs();
  const int welcome = log.indexOf("welcome to Video");
  ASSERT_GE(welcome, 0);
  EXPECT_EQ(log.lines()[welcome + 1], rt::fileUrl(video("long.mp4")));
  for (const char* line : {"VIDEO", "Error : 元件庫沒有 sound_explain 元件,無法黏貼", "400  200",
                           "400", "200", "Start [0.000 seconds]", "metaData30"})
    EXPECT_TRUE(log.contains(line)) << line;
  EXPECT_FALSE(player()->isPlay());
  EXPECT_FALSE(player()->onPlay());
  EXPECT_EQ(stream().state(), State::Paused);
  EXPECT_DOUBLE_EQ(player()->totalTime(), kLong);
  // The lower end is a whole 300 although the knob is placed at 300.6. The two ranges are 300 and
  // 280 + 246 = 526 long, the factors in the tracking test.
  EXPECT_EQ(player()->pageRange().min, 300);
  EXPECT_EQ(player()->pageRange().max, 600);
  EXPECT_EQ(player()->maxBarRange().min, -246);
  EXPECT_EQ(player()->maxBarRange().max, 280);
  EXPECT_FALSE(control("maxBar")->visible());
  EXPECT_TRUE(player()->video()->smoothing());
  EXPECT_EQ(player()->video()->parent(), control("mc_ani"));
  EXPECT_EQ(clip("mc_ani")->indexOf(player()->video().get()), 1);  // above the placed art
  EXPECT_TRUE(player()->tracking());
  t.frames(2);
  EXPECT_NE(player()->video()->frame(), nullptr);  // the first picture shows while paused
}

// On a page that opens paused, onPlay is still false, so the first play opens the file anew and
// sets it. The next play finds it set and resumes, which the held place of about 2 s proves: a
// reopened file would stand at 0.
TEST_F(VideoPageTest, StandardRulesRestartOnTheFirstPlayThenPauseAndResume) {
  open({});
  t.frames(24);
  EXPECT_DOUBLE_EQ(time(), 0);  // paused at its start
  tap("btn_play");
  EXPECT_TRUE(t.logs().contains("play"));
  EXPECT_TRUE(player()->isPlay());
  EXPECT_TRUE(player()->onPlay());
  // At 24 frames to the second this is 2 s; the margin of 0.1 s leaves room for the frames in
  // which the file opens.
  t.frames(48);
  EXPECT_NEAR(time(), 2, 0.1);
  tap("btn_pause");
  const double held = time();
  t.frames(24);
  EXPECT_DOUBLE_EQ(time(), held);
  EXPECT_FALSE(player()->isPlay());
  tap("btn_pause");  // paused already: the full kind does nothing more
  tap("btn_play");
  EXPECT_DOUBLE_EQ(time(), held);  // resumed, not reopened
  t.frames(24);
  EXPECT_NEAR(time(), held + 1, 0.1);
  EXPECT_TRUE(player()->hidePending());  // every transport press arms the delay
}

TEST_F(VideoPageTest, StartStatesBySelectorAndExplanation) {
  struct Case {
    const char* name;
    VideoArt art;
    bool playing;
  };
  // A selector makes the page start by itself, and an explanation holds that start back. The
  // underscore in the load item separates the file names.
  const Case cases[] = {
      {"one file", VideoArt(), false},
      {"selector", VideoArt().load("long.mp4_second.mp4").withSelector(), true},
      {"selector and explanation",
       VideoArt().load("long.mp4_second.mp4").withSelector().withExplain(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one stage and one log, so the lines of the case before must not answer for
    // this one.
    t.logs().clear();
    open(c.art);
    ASSERT_TRUE(player() && player()->ready());
    EXPECT_EQ(player()->isPlay(), c.playing);
    EXPECT_EQ(stream().state(), c.playing ? State::Playing : State::Paused);
    EXPECT_EQ(player()->playing(), video("long.mp4"));
    if (c.art.selector) {
      EXPECT_EQ(clip("btn_one")->currentFrame(), 2);
      EXPECT_EQ(clip("btn_two")->currentFrame(), 1);
    }
    if (c.art.explain) {
      EXPECT_TRUE(player()->explanationPlaying());
      t.advance(1500);
      EXPECT_TRUE(t.logs().contains("explainEnd"));
      EXPECT_FALSE(player()->isPlay());  // the end of the explanation starts nothing
      EXPECT_EQ(stream().state(), State::Paused);
    }
    leave();
  }
}

TEST_F(VideoPageTest, ASelectorPageThatStartedAtOnceResumesOnTheFirstPauseAndPlay) {
  open(VideoArt().load("long.mp4_second.mp4").withSelector());
  t.frames(48);
  EXPECT_GT(time(), 1.5);
  EXPECT_TRUE(player()->onPlay());  // the start opened the file anew
  // The start by itself has set onPlay already, so this pause and play resume where a page that
  // opened paused would restart.
  tap("btn_pause");
  const double held = time();
  tap("btn_play");
  EXPECT_EQ(stream().state(), State::Playing);  // not reopened
  EXPECT_DOUBLE_EQ(time(), held);
}

TEST_F(VideoPageTest, StopShowsTheCoverAndPlayOpensTheChosenFileAnew) {
  open(VideoArt().withBlock());
  EXPECT_FALSE(control("mc_block")->visible());
  tap("btn_play");
  t.frames(48);
  tap("btn_stop");
  EXPECT_TRUE(control("mc_block")->visible());
  EXPECT_FALSE(player()->isPlay());
  EXPECT_FALSE(player()->onPlay());
  EXPECT_DOUBLE_EQ(time(), 0);
  EXPECT_DOUBLE_EQ(control("btn_timeline")->x(), 300);
  EXPECT_DOUBLE_EQ(control("maxBar.btn_timeline")->x(), -246);
  EXPECT_TRUE(player()->tracking());  // stop leaves the tracking running
  t.logs().clear();
  tap("btn_play");
  EXPECT_FALSE(control("mc_block")->visible());
  EXPECT_TRUE(player()->onPlay());
  // This is checked before another frame runs, because the file opens within the frames that
  // follow and the state then moves on.
  EXPECT_EQ(stream().state(), State::Opening);  // reopened
  t.frames(24);
  EXPECT_NEAR(time(), 1, 0.1);
}

// Under this book code play weighs the time left against 3 s: with 3 s or more it resumes, with
// less it reloads the first file.
TEST_F(VideoPageTest, MusicBookPlayResumesOrReloadsTheFirstFile) {
  shell->code = "music5";
  open(VideoArt().load("short.mp4_second.mp4").withSelector().withBlock());
  tap("btn_stop");
  t.logs().clear();
  tap("btn_play");  // 3 s held, 0 s in: not under 3 s before the end
  EXPECT_TRUE(t.logs().contains("first"));
  EXPECT_FALSE(control("mc_block")->visible());
  EXPECT_EQ(stream().state(), State::Playing);
  EXPECT_FALSE(player()->onPlay());  // the music-book rule leaves it alone

  tap("btn_two");  // the second file, 2 s
  t.frames(12);
  tap("btn_pause");
  ASSERT_EQ(player()->playing(), video("second.mp4"));
  ASSERT_DOUBLE_EQ(player()->totalTime(), kSecond);
  t.logs().clear();
  tap("btn_play");  // 2 - 0.5 s: under 3 s before the held end
  EXPECT_TRUE(t.logs().contains("reload"));
  EXPECT_EQ(player()->playing(), video("short.mp4"));  // file 1 though btn_two is chosen
  // The reload leaves the selector alone, so here the marked file and the playing one differ.
  EXPECT_EQ(clip("btn_two")->currentFrame(), 2);
}

TEST_F(VideoPageTest, MusicBookEndKeepsThePlaceShowsTheCoverAndLowersTheDuration) {
  shell->code = "music5";
  open(VideoArt().load("short.mp4").withBlock());
  tap("btn_play");
  t.frames(24 * 3 + 6);
  EXPECT_TRUE(t.logs().contains("finish"));
  EXPECT_NEAR(time(), kShort, 0.05);  // no seek back
  EXPECT_TRUE(control("mc_block")->visible());
  // The held duration drops to the place reached, so the time left is 0, under the 3 s limit, and
  // the next play reloads.
  EXPECT_DOUBLE_EQ(player()->totalTime(), time());
  t.logs().clear();
  tap("btn_play");
  EXPECT_TRUE(t.logs().contains("reload"));
}

TEST_F(VideoPageTest, TheEndRewindsAndTheNextPlayReplaysTheFileJustWatched) {
  open(VideoArt().load("short.mp4_second.mp4").withSelector());
  t.frames(24 * 3 + 6);
  EXPECT_TRUE(t.logs().contains("finish"));
  EXPECT_FALSE(player()->isPlay());
  EXPECT_FALSE(player()->tracking());
  EXPECT_DOUBLE_EQ(time(), 0);
  EXPECT_DOUBLE_EQ(control("btn_timeline")->x(), 300);
  EXPECT_EQ(clip("mc_timebar")->currentFrame(), 1);
  EXPECT_EQ(clip("btn_one")->currentFrame(), 1);
  EXPECT_EQ(clip("btn_two")->currentFrame(), 1);
  // Both marks are cleared by now, so the player has to know the last file without them and set
  // its mark again.
  tap("btn_play");
  EXPECT_EQ(player()->playing(), video("short.mp4"));
  EXPECT_EQ(clip("btn_one")->currentFrame(), 2);  // marked as the file that plays
  EXPECT_EQ(clip("btn_two")->currentFrame(), 1);
  EXPECT_TRUE(player()->tracking());
}

TEST_F(VideoPageTest, TrackingStopsShortOfTheBarEndAndTheFillsReachTheirLast) {
  open(VideoArt().load("short.mp4"));
  tap("btn_play");
  t.frames(36);  // 1.5 s
  // The share comes from the time the stream reports, so the checks stay exact whatever the
  // opening took. At a share of 0.5 the page knob stands at 300 + 300 * 0.5 * 0.97 = 445.5, the
  // maxBar knob at 9.11, and the fills on frame 15 + 1 = 16.
  const double f = time() / kShort;
  EXPECT_NEAR(control("btn_timeline")->x(), 300 + 300 * f * 0.97, 1e-9);
  EXPECT_NEAR(control("maxBar.btn_timeline")->x(), -246 + 526 * f * 0.97, 1e-9);
  EXPECT_EQ(clip("mc_timebar")->currentFrame(), rt::toInt(30 * f) + 1);
  EXPECT_EQ(clip("maxBar.mc_timebar")->currentFrame(), rt::toInt(30 * f) + 1);
  // With 71 of 72 frames gone the share is near 0.986: 30 * 0.986 = 29.58 is cut to 29, and 1 more
  // gives the last frame, 30. The knob stays within 300 + 291 = 591.
  t.frames(35);  // just before the end
  EXPECT_LT(control("btn_timeline")->x(), 300 + 300 * 0.97 + 1e-9);
  EXPECT_EQ(clip("mc_timebar")->currentFrame(), 30);
}

TEST_F(VideoPageTest, FullKindDurationIsTheLargestFullyLoadedOne) {
  open({});
  struct Step {
    std::optional<double> reported;
    double held;
  };
  // The file itself reported 30. A larger value replaces the held one, fraction included; a
  // smaller one changes nothing and is not logged, and a missing one leaves the held value alone.
  const Step steps[] = {{40, 40}, {35, 40}, {std::nullopt, 40}, {41.5, 41.5}};
  for (const Step& s : steps) {
    report(stream(), s.reported);
    EXPECT_DOUBLE_EQ(player()->totalTime(), s.held);
  }
  EXPECT_TRUE(t.logs().contains("metaData41.5"));
  EXPECT_FALSE(t.logs().contains("metaData35"));
}

TEST_F(VideoPageTest, SimpleKindsHoldWholeSecondsAndSeekToTwoWithoutADuration) {
  open(VideoArt().ofKind("fixedScreen"));
  EXPECT_DOUBLE_EQ(player()->totalTime(), kLong);
  // The fraction is cut off, not rounded, which would give 60.
  report(stream(), 59.9);
  EXPECT_DOUBLE_EQ(player()->totalTime(), 59);
  report(stream(), 12);
  EXPECT_DOUBLE_EQ(player()->totalTime(), 12);  // every report replaces
  report(stream(), std::nullopt);
  EXPECT_DOUBLE_EQ(time(), 2);
  EXPECT_FALSE(t.logs().containsSubstring("metaData"));
  EXPECT_FALSE(player()->video()->smoothing());
  EXPECT_FALSE(t.logs().contains("400  200"));
}

TEST_F(VideoPageTest, SimpleKindsStopAndEndWhereTheirKindRests) {
  struct Case {
    const char* kind;
    double rest;
    bool logsPlay;
  };
  // The rest is where both stop and the end leave the stream. The last kind rests at the start and
  // does not log the line looked for below.
  const Case cases[] = {{"fixedScreen", 2, true}, {"stage", 2, true}, {"stageAtLoad", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    t.logs().clear();
    open(VideoArt().load("short.mp4").ofKind(c.kind).withBlock());
    EXPECT_EQ(player()->kind(), *parseVideoKind(c.kind));
    tap("btn_play");
    EXPECT_EQ(stream().state(), State::Playing);  // resumed, not reopened
    tap("btn_play");                              // while playing
    EXPECT_EQ(t.logs().indexOf("312312") >= 0, c.logsPlay);
    if (c.logsPlay) {
      EXPECT_GE(t.logs().indexOf("312312", t.logs().indexOf("312312") + 1), 0);
    }
    t.frames(24);
    tap("btn_stop");
    EXPECT_DOUBLE_EQ(time(), c.rest);
    EXPECT_EQ(stream().state(), State::Paused);
    EXPECT_TRUE(control("mc_block")->visible());  // the simple kinds leave the cover alone
    tap("btn_play");
    // From a rest at 2 s the end comes after 1 s, from 0 after the full 3 s, so 72 frames cover
    // both.
    t.frames(24 * 3);
    EXPECT_FALSE(player()->isPlay());
    EXPECT_FALSE(t.logs().contains("finish"));
    EXPECT_DOUBLE_EQ(time(), c.rest);
    t.frames(1);  // the tracking runs on and shows the rest position
    // A rest at 2 s of 3 s puts the knob at 300 + 300 * 2/3 * 0.97 = 494; a rest at 0 leaves it at
    // 300.
    EXPECT_NEAR(control("btn_timeline")->x(), 300 + 300 * (c.rest / kShort) * 0.97, 1e-9);
    tap("btn_play");
    EXPECT_EQ(stream().state(), State::Playing);
    leave();
  }
}

TEST_F(VideoPageTest, TheSelectorSwitchesFilesAndIgnoresTheChosenOne) {
  open(VideoArt().load("long.mp4_second.mp4").withSelector());
  t.frames(24);
  tap("btn_one");  // chosen already
  EXPECT_EQ(player()->playing(), video("long.mp4"));
  EXPECT_GT(time(), 0.5);
  tap("btn_two");
  EXPECT_EQ(player()->playing(), video("second.mp4"));
  EXPECT_EQ(clip("btn_two")->currentFrame(), 2);
  EXPECT_EQ(clip("btn_one")->currentFrame(), 1);
  EXPECT_TRUE(player()->isPlay());
  EXPECT_DOUBLE_EQ(control("btn_timeline")->x(), 300);
  t.frames(3);
  // Within one file the full kind keeps the largest duration, so the 30 s of the first file must
  // be dropped at the switch or the 2 s would not be taken.
  EXPECT_DOUBLE_EQ(player()->totalTime(), kSecond);  // each file its own duration
}

TEST_F(VideoPageTest, FocusLossPausesVideoAndExplanationAndTheReturnResumesThem) {
  open(VideoArt().withExplain());
  tap("btn_play");
  t.frames(2);
  ASSERT_TRUE(player()->explanationPlaying());
  t.deactivate();
  t.frames(1);
  const double held = time();
  t.frames(24);
  EXPECT_DOUBLE_EQ(time(), held);
  EXPECT_FALSE(t.logs().contains("explainEnd"));
  t.activate();
  t.frames(24);
  EXPECT_GT(time(), held + 0.9);
  t.advance(1500);
  EXPECT_TRUE(t.logs().contains("explainEnd"));

  // The return of the focus may resume just what its loss paused; here the press on pause came
  // first.
  tap("btn_pause");
  t.deactivate();
  t.frames(1);
  t.activate();
  const double paused = time();
  t.frames(12);
  EXPECT_DOUBLE_EQ(time(), paused);  // a paused video stays paused
}

TEST_F(VideoPageTest, TheSoundTrackStopsWithTheFocusAndComesBackWithIt) {
  open(VideoArt().load("tone.mp4"));
  tap("btn_play");
  t.frames(2);
  // The sound of the tone file takes one voice, and this page has no explanation that could take
  // another.
  const int heard = rt::SoundSystem::kChannelLimit - 1;
  EXPECT_EQ(sounds.freeVoices(), heard);
  t.deactivate();
  t.frames(1);
  EXPECT_EQ(sounds.freeVoices(), rt::SoundSystem::kChannelLimit);
  // The queue goes with the focus, so the one found after the return is new, and a pushed count
  // above 0 shows sound reaching it.
  EXPECT_EQ(stream().soundQueue(), nullptr);
  t.activate();
  t.frames(2);
  EXPECT_EQ(sounds.freeVoices(), heard);
  ASSERT_NE(stream().soundQueue(), nullptr);
  EXPECT_GT(stream().soundQueue()->pushed(), 0);
}

TEST_F(VideoPageTest, LeavingClosesTheStreamAndWritesTheVolumeBack) {
  shell->volume = 0.25;
  open({});
  EXPECT_DOUBLE_EQ(player()->volume(), 0.25);
  EXPECT_DOUBLE_EQ(stream().soundTransform().volume, 0.25);
  // This is fetched before leaving, because player() finds its way through the page, which leave()
  // unloads.
  auto s = player()->stream();
  // A value unlike the player's own makes the write-back visible: leaving must overwrite 0.9 with
  // the 0.25 taken at the start.
  shell->volume = 0.9;
  leave();
  EXPECT_EQ(s->state(), State::Idle);
  EXPECT_DOUBLE_EQ(shell->volume, 0.25);
}

TEST_F(VideoPageTest, APageWithoutItsBarGetsNoPlayer) {
  open(VideoArt().withoutBar());
  ASSERT_NE(player(), nullptr);
  EXPECT_FALSE(player()->ready());
  // The fixture's stream() and time() dereference this pointer, so they must not be called on such
  // a page.
  EXPECT_EQ(player()->stream(), nullptr);
  EXPECT_TRUE(t.logs().containsSubstring("影片播放器不啟動"));
  leave();  // exit on a player that never started
}

TEST_F(VideoPageTest, AMissingFileIsLoggedAndAskedForAgainByEachRestart) {
  open(VideoArt().load("nothing.mp4"));
  ASSERT_TRUE(player()->ready());
  const std::string line =
      "Error : 影片 " + rt::fileUrl(video("nothing.mp4")) + " 無法播放(no such file)";
  EXPECT_TRUE(t.logs().contains(line));
  // No metadata arrives for a missing file, so the duration stays NaN. NaN equals nothing, itself
  // included, hence isnan.
  EXPECT_TRUE(std::isnan(player()->totalTime()));
  EXPECT_FALSE(t.logs().containsSubstring("Start ["));
  t.logs().clear();
  tap("btn_play");
  t.frames(3);
  EXPECT_TRUE(t.logs().contains(line));
  EXPECT_FALSE(player()->isPlay());
  EXPECT_DOUBLE_EQ(control("btn_timeline")->x(), 300);
  // The point lies on the page's fill, half-way along 300 to 600. Half of a NaN duration is no
  // usable time, so this seek needs its own rule.
  t.press(450, 523);  // a seek without a duration goes to the start
  t.release(450, 523);
  EXPECT_TRUE(player()->isPlay());
}

}  // namespace
}  // namespace lectern::players::testing
