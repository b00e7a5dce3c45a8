/*
 * Checks the media a photo can carry: a narration clip, a movie loaded into mc_ani and a video
 * streamed into mc_movie. Files are written first, then open() shows photo 1 and starts what its
 * placeholders ask for; turns, pauses and time steps follow. Much of the evidence is in the log,
 * where counts of "onComplete", "endVocal" or "Start" tell how often something began or ended.
 * Loaders, streams and clips are held by shared pointer where a test must look at them after the
 * viewer has let them go.
 */
#include <gtest/gtest.h>

#include "photo/photo_fixture.h"
#include "runtime/media/video_sample.h"
#include "runtime/media/video_stream.h"
#include "runtime/media/video_view.h"
#include "runtime/module/loader.h"

namespace lectern::photo::testing {
namespace {

class Media : public PhotoTest {
 protected:
  // Call this before open(), as the page's loadItem names the file. Videos go under base/video,
  // while modules are read from base/swf.
  void writeVideo(const std::string& name) {
    rt::testing::SampleVideo sample;
    sample.sound = false;
    rt::testing::writeSampleVideo(base / "video" / name, sample);
  }
};

TEST_F(Media, NarrationPlaysToItsLastFrameAndStopsThere) {
  PhotoPage p;
  p.photos[0].vocal(6);
  open(p);
  EXPECT_TRUE(viewer().vocalPlaying());
  // Two frames more than the narration has, so a clip that looped or reported twice would be
  // caught.
  t.frames(8);
  rt::MovieClip& vocal = *clip("photoFrame.mc_vocal");
  EXPECT_EQ(count("endVocal"), 1);
  EXPECT_EQ(vocal.currentFrame(), 6);
  EXPECT_FALSE(vocal.isPlaying());
  EXPECT_FALSE(viewer().vocalPlaying());
}

// The flag says that the narration has not reached its end, not that it is moving. Forty frames
// are enough to keep it from ending during the turn, so the flag stays true while the clip stands
// still.
TEST_F(Media, ANarrationLeftRunningKeepsItsFlagAcrossTurns) {
  PhotoPage p;
  p.photos[0].vocal(40);
  open(p);
  auto vocal =
      std::static_pointer_cast<rt::MovieClip>(t.find("photoFrame.mc_vocal")->shared_from_this());
  step("btn_right");
  EXPECT_FALSE(vocal->isPlaying());
  EXPECT_TRUE(viewer().vocalPlaying());
  t.deactivate();
  t.activate();
  // Resume plays the kept clip, although another photo is shown.
  EXPECT_TRUE(vocal->isPlaying());
}

// Resume goes by the flag, which the end of the narration cleared: 4 frames long, 6 run.
TEST_F(Media, AnEndedNarrationIsNotStartedAgainByPauseAndResume) {
  PhotoPage p;
  p.photos[0].vocal(4);
  open(p);
  t.frames(6);
  ASSERT_FALSE(viewer().vocalPlaying());
  t.deactivate();
  t.activate();
  EXPECT_FALSE(clip("photoFrame.mc_vocal")->isPlaying());
}

TEST_F(Media, GoingBackPlaysTheNarrationAgain) {
  PhotoPage p;
  p.photos[0].vocal(8);
  open(p);
  t.frames(10);
  step("btn_right");
  tap("btn_left");
  EXPECT_TRUE(viewer().vocalPlaying());
  // The first 10 frames ended the 8-frame narration once; these end it a second time, which also
  // shows that the end is hooked again on return.
  t.frames(10);
  EXPECT_EQ(count("endVocal"), 2);
}

TEST_F(Media, TheMovieIsStretchedOverThePlaceholder) {
  struct Case {
    double w, h;
    double sx, sy;
    const char* ori;
  };
  // The movie measures 800 by 600 and each axis is scaled alone: 400/800 = 0.5 and 300/600 = 0.5,
  // but a height of 400 gives 400/600, so proportions are not kept.
  const Case cases[] = {{400, 300, 0.5, 0.5, "ori:400&300"},
                        {400, 400, 0.5, 400.0 / 600, "ori:400&400"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ori);
    PhotoPage p;
    p.photos[0].placeholder("mc_ani", c.w, c.h);
    open(p);
    EXPECT_TRUE(t.logs().contains("onComplete"));
    EXPECT_TRUE(t.logs().contains(c.ori));
    EXPECT_TRUE(t.logs().contains("ani:800&600"));
    rt::MovieClip& holderClip = *clip("photoFrame.mc_ani");
    EXPECT_DOUBLE_EQ(holderClip.scaleX(), c.sx);
    EXPECT_NEAR(holderClip.scaleY(), c.sy, 1e-9);
    ASSERT_NE(viewer().movie(), nullptr);
    EXPECT_TRUE(viewer().movie()->isPlaying());
    // The loader sits above the placeholder's art; the movie covers the placed area.
    EXPECT_EQ(holderClip.childAt(holderClip.numChildren() - 1).get(), viewer().movieLoader().get());
    // Measured in the photo frame's coordinates, so the placeholder's scale is included: 800 * 0.5
    // = 400, the width first placed.
    const rt::Rect b = viewer().movieLoader()->bounds(&frame());
    EXPECT_NEAR(b.width, c.w, 1e-6);
    EXPECT_NEAR(b.height, c.h, 1e-6);
    leave();
    // The log is emptied because contains() would otherwise find "onComplete" from the case
    // before, and the next page gets a fresh loader in the shell.
    t.logs().clear();
    holder = rt::make<rt::Loader>();
    shell->addChild(holder);
  }
}

TEST_F(Media, EveryShowingLoadsTheMovieAnewAndATurnUnloadsIt) {
  PhotoPage p;
  p.photos[0].placeholder("mc_ani", 400, 300);
  p.photos[1].placeholder("mc_ani", 400, 300);
  open(p);
  ASSERT_NE(viewer().movie(), nullptr);
  auto firstMovie = std::static_pointer_cast<rt::MovieClip>(viewer().movie()->shared_from_this());
  auto firstLoader = viewer().movieLoader();
  step("btn_right");
  EXPECT_EQ(firstLoader->content(), nullptr);
  EXPECT_FALSE(firstMovie->isPlaying());
  // One load for the opening and one for photo 2; coming back makes it three, so no loaded movie
  // is reused.
  EXPECT_EQ(count("onComplete"), 2);
  EXPECT_NE(viewer().movieLoader(), firstLoader);
  step("btn_left");
  EXPECT_EQ(count("onComplete"), 3);
}

// The first load ends during open(). Photo 2 is left before its load completes, so the second
// "onComplete" belongs to the return to photo 1, and the scale is 400/800 rather than 200/800.
TEST_F(Media, ALoadStillOnItsWayWhenThePhotoIsLeftDeliversNothing) {
  PhotoPage p;
  p.photos[0].placeholder("mc_ani", 400, 300);
  p.photos[1].placeholder("mc_ani", 200, 100);
  open(p);
  tap("btn_right");
  tap("btn_left");
  t.frames(2);
  EXPECT_EQ(count("onComplete"), 2);
  EXPECT_FALSE(t.logs().contains("ori:200&100"));
  EXPECT_DOUBLE_EQ(clip("photoFrame.mc_ani")->scaleX(), 0.5);
}

TEST_F(Media, APlaceholderWithAClipUnderItRestartsBothAndLoadsOnce) {
  PhotoPage p;
  p.photos[0].clip("under").placeholder("mc_ani", 400, 300);
  open(p);
  EXPECT_EQ(count("onComplete"), 1);
  rt::MovieClip& under = *clip("photoFrame.under");
  EXPECT_TRUE(under.isPlaying());
  // At least 2, not exactly 2, because the clip plays on after its restart.
  EXPECT_GE(under.currentFrame(), 2);
  // The movie scan does not decide the current clip; the video scan leaves the top-most one.
  EXPECT_EQ(viewer().currentClip()->name(), "mc_ani");
}

// Only the stacking order differs from the case above: with an ordinary clip on top, the
// placeholder beneath is not reached, so it stays on frame 1 and neither loader nor stream is
// made.
TEST_F(Media, AnOrdinaryClipAbovePlaceholdersHidesThem) {
  PhotoPage p;
  p.photos[0].placeholder("mc_ani", 400, 300).clip("top");
  p.photos[1].placeholder("mc_movie", 320, 240).clip("top");
  p.loadItem = "movie.lmod";
  open(p);
  EXPECT_EQ(viewer().movieLoader(), nullptr);
  EXPECT_EQ(clip("photoFrame.mc_ani")->currentFrame(), 1);
  step("btn_right");
  EXPECT_EQ(viewer().stream(), nullptr);
  EXPECT_FALSE(viewer().videoPlaying());
}

TEST_F(Media, AModuleThatFailsToLoadIsLogged) {
  // The file exists and can be read, but its content is no module. The next test takes the other
  // path, a file that is not there, and expects the same message.
  std::ofstream(base / "swf" / "broken.lmod") << "not a module";
  PhotoPage p;
  p.loadItem = "broken.lmod";
  p.photos[0].placeholder("mc_ani", 400, 300);
  open(p);
  EXPECT_TRUE(t.logs().contains("路徑錯誤"));
  EXPECT_FALSE(t.logs().contains("onComplete"));
  EXPECT_EQ(viewer().movie(), nullptr);
}

TEST_F(Media, AnUnreadableFileIsLoggedAndNothingLoads) {
  PhotoPage p;
  p.loadItem = "missing.lmod";
  p.photos[0].placeholder("mc_ani", 400, 300);
  open(p);
  EXPECT_TRUE(t.logs().contains("路徑錯誤"));
  EXPECT_EQ(viewer().movie(), nullptr);
}

TEST_F(Media, AnEmptyLocationLoadsNothing) {
  PhotoPage p;
  p.photos[0].placeholder("mc_ani", 400, 300);
  open(p);
  // Cleared so that the message can only come from the second viewer.
  t.logs().clear();
  PhotoViewer second(*page());
  second.init({});
  EXPECT_TRUE(t.logs().contains("未填寫外loadSwf檔名"));
  EXPECT_EQ(second.movieLoader(), nullptr);
  // The second viewer is a local that the page does not own, so the test ends it while the page
  // still exists.
  second.exit();
}

TEST_F(Media, AVideoPlaysInItsPlaceholderAndTheClipUnderItIsCurrent) {
  writeVideo("clip.mp4");
  PhotoPage p;
  p.loadItem = "clip.mp4";
  p.photos[0].clip("under").placeholder("mc_movie", 320, 240);
  open(p);
  EXPECT_TRUE(t.logs().contains("0 0"));
  EXPECT_TRUE(t.logs().contains("Start [0.000 seconds]"));
  EXPECT_TRUE(viewer().videoPlaying());
  ASSERT_NE(viewer().stream(), nullptr);
  // Unlike mc_ani, the video placeholder does not become the current clip; the one below it does.
  EXPECT_EQ(viewer().currentClip()->name(), "under");
  rt::MovieClip& box = *clip("photoFrame.mc_movie");
  EXPECT_EQ(viewer().video()->parent(), &box);
  EXPECT_DOUBLE_EQ(viewer().video()->width(), 320);
  EXPECT_DOUBLE_EQ(viewer().video()->height(), 240);
}

TEST_F(Media, AVideoAtItsEndStaysStillAndPlaysAgainWhenShownAgain) {
  writeVideo("clip.mp4");
  PhotoPage p;
  p.loadItem = "clip.mp4";
  p.photos[0].placeholder("mc_movie", 320, 240);
  open(p);
  // Keeps the stream alive after the viewer drops it, so its final state can be read: paused and
  // back at 0. It also proves that the next showing makes a new stream.
  auto first = viewer().stream();
  t.advance(4000);
  EXPECT_FALSE(viewer().videoPlaying());
  EXPECT_EQ(viewer().stream(), nullptr);
  EXPECT_EQ(first->state(), rt::VideoStream::State::Paused);
  EXPECT_DOUBLE_EQ(first->time(), 0);
  step("btn_right");
  step("btn_left");
  ASSERT_NE(viewer().stream(), nullptr);
  EXPECT_NE(viewer().stream(), first);
  EXPECT_TRUE(viewer().videoPlaying());
  EXPECT_EQ(count("Start [0.000 seconds]"), 2);
}

TEST_F(Media, ATurnDropsTheVideoAndPauseActsOnlyWhileItPlays) {
  writeVideo("clip.mp4");
  PhotoPage p;
  p.loadItem = "clip.mp4";
  p.photos[0].placeholder("mc_movie", 320, 240);
  open(p);
  auto first = viewer().stream();
  t.deactivate();
  EXPECT_EQ(first->state(), rt::VideoStream::State::Paused);
  t.activate();
  EXPECT_EQ(first->state(), rt::VideoStream::State::Playing);
  step("btn_right");
  EXPECT_EQ(viewer().stream(), nullptr);
  EXPECT_FALSE(viewer().videoPlaying());
  // Pause and resume run here with no stream left; they have to pass without one.
  t.deactivate();
  t.activate();
}

TEST_F(Media, MetadataWithoutADurationSeeksToTwoSeconds) {
  writeVideo("clip.mp4");
  PhotoPage p;
  p.loadItem = "clip.mp4";
  p.photos[0].placeholder("mc_movie", 320, 240);
  open(p);
  auto stream = viewer().stream();
  ASSERT_NE(stream, nullptr);
  // Paused so that time stands still, and a change in time() can only come from a seek.
  stream->pause();
  const double before = stream->time();
  rt::VideoMetadataEvent withDuration(rt::VideoStream::kMetadata, {{{"duration", 3.0}}});
  stream->dispatchEvent(withDuration);
  t.frames(1);
  EXPECT_DOUBLE_EQ(stream->time(), before);
  // The events are dispatched by hand: one with a duration leaves the position alone, this one
  // without it moves the stream to 2.
  rt::VideoMetadataEvent without(rt::VideoStream::kMetadata, {{{"width", 32.0}}});
  stream->dispatchEvent(without);
  t.frames(1);
  EXPECT_DOUBLE_EQ(stream->time(), 2);
}

// The flag is set by asking for the video, not by its start, so a file that never starts leaves it
// true. The turn clears it.
TEST_F(Media, AMissingVideoCountsAsPlayingUntilTheNextTurn) {
  PhotoPage p;
  p.loadItem = "absent.mp4";
  p.photos[0].placeholder("mc_movie", 320, 240);
  open(p);
  t.frames(4);
  EXPECT_TRUE(viewer().videoPlaying());
  EXPECT_FALSE(t.logs().containsSubstring("Start ["));
  step("btn_right");
  EXPECT_FALSE(viewer().videoPlaying());
}

}  // namespace
}  // namespace lectern::photo::testing
