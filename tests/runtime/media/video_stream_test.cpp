/*
 * Plays short generated clips through a VideoStream, mostly on the fixture's virtual clock, and
 * checks what a script or a viewer would notice. A test asks the stream to play, pause or seek,
 * moves the loop forward by a known time, then reads back the notices, the stream time, the
 * picture in a VideoView and the captured sound. Since a clip's frames are flat greys that encode
 * their number, one pixel tells which frame is up. Requests take effect through the loop, so most
 * checks need an advance before them. The last test repeats the idea on a real clock, where it has
 * to poll.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "runtime/core/log.h"
#include "runtime/display/shape.h"
#include "runtime/display/stage.h"
#include "runtime/graphics/raster_picture.h"
#include "runtime/media/media_fixture.h"
#include "runtime/media/sound_queue.h"
#include "runtime/media/video_sample.h"
#include "runtime/media/video_stream.h"
#include "runtime/media/video_view.h"
#include "runtime/platform/file_location.h"
#include "runtime/platform/temp_folder.h"
#include "runtime/render/stage_renderer.h"

namespace lectern::rt::testing {
namespace {

constexpr double kClipSeconds = 3.0;  // 30 frames at 10 fps

// Gives each test a fresh stream with a view already attached and listeners that record its
// notices. The sample files are made once for the whole suite, so tests must treat them as
// read-only.
class VideoStreamTest : public MediaTest {
 protected:
  static void SetUpTestSuite() {
    // The folder has to exist before the first write, because clip() and the other path helpers
    // dereference folder_.
    folder_ = new TempFolder;
    writeSampleVideo(clip(), SampleVideo{});
    SampleVideo bFrames;
    bFrames.bFrames = 2;
    writeSampleVideo(bFrameClip(), bFrames);
    // The same sample is reused with one more flag, so this file also has two B-frames between
    // reference pictures and differs from the previous one in its open groups alone.
    bFrames.openGroups = true;
    writeSampleVideo(openGroupClip(), bFrames);
    SampleVideo silent;
    silent.sound = false;
    writeSampleVideo(silentClip(), silent);
    SampleVideo soundOnly;
    soundOnly.pictures = false;
    writeSampleVideo(soundOnlyClip(), soundOnly);
    SampleVideo longSound;  // 15 s, longer than the sound decoded ahead
    longSound.fps = 2;
    writeSampleVideo(longSoundClip(), longSound);
    SampleVideo damaged;
    damaged.sound = false;
    damaged.damaged = true;
    writeSampleVideo(damagedClip(), damaged);
    // Named like a video but holding plain text: the file is found, and opening it fails on its
    // content. That separates play.failed from play.notFound.
    writeFile(*folder_ / "notes.mp4", "these are not the pictures you are looking for");
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  static std::string clip() { return (*folder_ / "clip.mp4").string(); }
  static std::string bFrameClip() { return (*folder_ / "b_frames.mp4").string(); }
  static std::string openGroupClip() { return (*folder_ / "open_groups.mp4").string(); }
  static std::string silentClip() { return (*folder_ / "silent.mp4").string(); }
  static std::string soundOnlyClip() { return (*folder_ / "sound.mp4").string(); }
  static std::string longSoundClip() { return (*folder_ / "long_sound.mp4").string(); }
  static std::string damagedClip() { return (*folder_ / "damaged.mp4").string(); }
  static std::string notVideo() { return (*folder_ / "notes.mp4").string(); }

  // Both listeners are in place before a test calls play, so the first notice is recorded too. A
  // test that adds its own status listener gets called besides these.
  VideoStreamTest() {
    stream = VideoStream::create(&scope);
    // Pushes to heard and heardAt together, so heardAt[2] is the loop time in milliseconds of
    // heard[2]. The pairing holds as long as a test does not clear one of the two.
    stream->on(VideoStream::kStatus, [this](Event& e) {
      auto& status = static_cast<VideoStatusEvent&>(e);
      heard.push_back(std::string(status.code()));
      heardAt.push_back(loop.now());
      why = status.why;
    });
    stream->on(VideoStream::kMetadata, [this](Event& e) {
      heard.push_back("metadata");
      heardAt.push_back(loop.now());
      metadata = static_cast<VideoMetadataEvent&>(e).metadata;
    });
    view = make<VideoView>(64, 48);
    // The view now holds the stream as well, so resetting `stream` alone does not destroy it. A
    // test that wants it gone detaches the view first.
    view->attachStream(stream);
  }

  // The frame number that the view shows (-1 for none).
  int shownFrame() const {
    auto frame = view->frame();
    if (!frame) return -1;
    cairo_surface_t* s = frame->raster();
    // Cairo asks for a flush before the pixels of a surface are read directly.
    cairo_surface_flush(s);
    auto* px = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(s));
    // One pixel is enough, as a sample frame is a single grey. Frame 7 has luma 16 + 6 * 7 = 58,
    // which decodes to a red of about 49, and 49 * 219 / 255 / 6 rounds back to 7.
    return shadeFrame(px[0]);
  }
  // The loudest captured sample from frame `from` on.
  float peakFrom(std::int64_t from) {
    device().sync();
    const auto& c = device().captured();
    float peak = 0;
    // Captured samples are interleaved stereo, so frame `from` starts at index 2 * from and the
    // peak covers both channels. If nothing was captured from there on, the result is 0.
    for (std::size_t i = static_cast<std::size_t>(from) * 2; i < c.size(); ++i)
      peak = std::max(peak, std::abs(c[i]));
    return peak;
  }
  // The number of stereo frames captured so far, which is also the index of the next one to come.
  // Tests take it as a mark before a change and pass it to peakFrom afterwards, so that earlier
  // sound stays out of the measurement.
  std::int64_t capturedFrames() {
    device().sync();
    return static_cast<std::int64_t>(device().captured().size() / 2);
  }

  // Static because gtest runs SetUpTestSuite once, without a fixture object. It is null outside
  // the suite's run, so the path helpers cannot be used in static initialisers.
  static TempFolder* folder_;
  // Declared before the stream that it owns, so it is destroyed after the fixture's own pointers
  // to that stream.
  Scope scope;
  std::shared_ptr<VideoStream> stream;
  std::shared_ptr<VideoView> view;
  std::vector<std::string> heard;
  std::vector<double> heardAt;
  std::string why;  // of the last notice
  VideoMetadata metadata;
};
TempFolder* VideoStreamTest::folder_ = nullptr;

using Strings = std::vector<std::string>;

TEST_F(VideoStreamTest, OpensOnALaterTurnThenReportsStartAndMetadata) {
  stream->play(clip());
  // play() only starts the request: no notice may arrive inside the call, which lets a caller add
  // listeners after it.
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(stream->state(), VideoStream::State::Opening);
  EXPECT_EQ(stream->bytesTotal(), 0);
  EXPECT_EQ(view->videoWidth(), 0);
  loop.advance(1);
  EXPECT_EQ(heard, (Strings{"play.start", "metadata"}));
  ASSERT_TRUE(metadata.duration());
  EXPECT_NEAR(*metadata.duration(), kClipSeconds, 0.05);
  EXPECT_EQ(metadata.entry("width"), 32);
  EXPECT_EQ(metadata.entry("height"), 24);
  auto size = static_cast<std::int64_t>(std::filesystem::file_size(clip()));
  EXPECT_EQ(stream->bytesTotal(), size);
  EXPECT_EQ(stream->bytesLoaded(), size);
  EXPECT_EQ(view->videoWidth(), 32);
  EXPECT_EQ(view->videoHeight(), 24);
}

TEST_F(VideoStreamTest, AFileUrlPlaysLikeItsPath) {
  stream->play(fileUrl(clip()));
  loop.advance(1);
  EXPECT_EQ(heard, (Strings{"play.start", "metadata"}));
}

TEST_F(VideoStreamTest, TimeRunsWithTheClockAndPauseHoldsIt) {
  stream->play(clip());
  loop.advance(500);
  EXPECT_DOUBLE_EQ(stream->time(), 0.5);
  stream->pause();
  loop.advance(1000);
  EXPECT_DOUBLE_EQ(stream->time(), 0.5);
  EXPECT_EQ(stream->state(), VideoStream::State::Paused);
  // A second pause must not stack: the single resume below is enough to set the time running
  // again.
  stream->pause();
  stream->resume();
  loop.advance(250);
  EXPECT_DOUBLE_EQ(stream->time(), 0.75);
  // 0.5 s before the pause and 0.25 s after it make 0.75 s. Frames last 100 ms, so frame 7 is up
  // from 0.7 to 0.8 s.
  EXPECT_EQ(shownFrame(), 7);
}

TEST_F(VideoStreamTest, AStillPictureLeavesTheLoopIdleUntilTheNextRequest) {
  // Taken before play, as the baseline for work the stream leaves pending. A paused or ended
  // stream that kept a timer would show as a higher count later.
  std::size_t idle = loop.pendingCount();
  stream->play(clip());
  loop.advance(100);
  stream->pause();
  loop.advance(50);
  EXPECT_EQ(loop.pendingCount(), idle);
  // A paused stream still has to fetch the new picture, so the loop gets work for a moment and
  // must fall back to the idle count once frame 10 is up.
  stream->seek(1.0);
  loop.advance(50);
  EXPECT_EQ(shownFrame(), 10);
  EXPECT_EQ(loop.pendingCount(), idle);
  stream->resume();
  loop.advance(500);
  EXPECT_EQ(shownFrame(), 15);
  loop.advance(kClipSeconds * 1000);
  EXPECT_EQ(heard.back(), "play.stop");
  EXPECT_EQ(loop.pendingCount(), idle);
}

TEST_F(VideoStreamTest, StopsOnceAtTheEndOfTheFile) {
  stream->play(clip());
  loop.advance(kClipSeconds * 1000 + 2000);
  ASSERT_EQ(heard, (Strings{"play.start", "metadata", "play.stop"}));
  // heardAt holds absolute loop times, so this relies on play() being called at clock time 0. The
  // stop has to come at the duration itself, not at the next tick after it.
  EXPECT_NEAR(heardAt[2], *stream->duration() * 1000, 1e-6);
  EXPECT_EQ(stream->state(), VideoStream::State::Ended);
  EXPECT_DOUBLE_EQ(stream->time(), *stream->duration());
  EXPECT_EQ(shownFrame(), 29);
  stream->resume();  // nothing left to play
  stream->pause();
  loop.advance(1000);
  // The resume and pause above must not bring a second play.stop.
  EXPECT_EQ(heard.size(), 3u);
}

TEST_F(VideoStreamTest, AfterTheEndASeekLeavesItPausedAndResumePlaysAgain) {
  stream->play(clip());
  loop.advance(kClipSeconds * 1000 + 100);
  // The seek takes the stream out of its ended state, which is why the pause after it counts and a
  // later resume plays the whole clip to a second play.stop.
  stream->seek(0);
  stream->pause();
  EXPECT_EQ(stream->state(), VideoStream::State::Paused);
  loop.advance(500);
  EXPECT_DOUBLE_EQ(stream->time(), 0);
  EXPECT_EQ(shownFrame(), 0);
  stream->resume();
  loop.advance(kClipSeconds * 1000 + 100);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "play.stop"), 2);
}

// Three values stand for results rather than positions: a time of -1 means the duration, a time of
// 99 means unchanged, and a frame of -2 means the picture must stay as it was.
struct SeekCase {
  double to;
  double time;  // where the stream then stands
  int frame;    // the frame it shows
};

TEST_F(VideoStreamTest, SeekLandsOnTheFrameShowingAtTheTarget) {
  const SeekCase cases[] = {
      {1.55, 1.55, 15},  // between key frames
      {0.95, 0.95, 9},   // just before a key frame
      {2.0, 2.0, 20},    // on a key frame
      {0, 0, 0},
      {-4, 0, 0},    // held to the start
      {99, -1, 29},  // held to the end (-1: the duration)
      {std::nan(""), 99 /* unchanged */, -2},
  };
  // Also where the pictures on the way to a target that nothing refers to are left out, and
  // where pictures shown before a key frame refer to the group before it.
  for (const std::string& file : {clip(), bFrameClip(), openGroupClip()}) {
    SCOPED_TRACE(file);
    stream->play(file);
    stream->pause();
    loop.advance(1);
    // The cases run in order on one paused stream, so each starts where the last one ended. The
    // NaN case comes after the seek to 99 and therefore expects the duration and frame 29 to
    // remain.
    for (const SeekCase& c : cases) {
      SCOPED_TRACE(c.to);
      double before = stream->time();
      stream->seek(c.to);
      double expected = c.time == 99 ? before : c.time < 0 ? *stream->duration() : c.time;
      // The time moves within the seek call, before the loop turns. The picture follows later,
      // hence the advance before the frame is checked.
      EXPECT_DOUBLE_EQ(stream->time(), expected);
      int frameBefore = shownFrame();
      loop.advance(20);
      EXPECT_EQ(shownFrame(), c.frame == -2 ? frameBefore : c.frame);
      EXPECT_DOUBLE_EQ(stream->time(), expected);  // a pause stays
    }
  }
}

TEST_F(VideoStreamTest, PlayingGoesOnFromASeek) {
  stream->play(clip());
  loop.advance(300);
  stream->seek(2.0);
  loop.advance(450);
  // The 450 ms count from the target and not from the 0.3 s played before: 2.0 + 0.45 = 2.45,
  // which lies in frame 24.
  EXPECT_DOUBLE_EQ(stream->time(), 2.45);
  EXPECT_EQ(shownFrame(), 24);
  loop.advance(600);
  EXPECT_EQ(heard.back(), "play.stop");
}

TEST_F(VideoStreamTest, AfterASeekEveryPictureShowsInTurn) {
  for (const std::string& file : {clip(), bFrameClip(), openGroupClip()}) {
    SCOPED_TRACE(file);
    stream->play(file);
    loop.advance(1);
    stream->seek(0.55);
    std::vector<int> shown;
    // Steps of 10 ms against frames of 100 ms, so a picture shown for its full time is sampled
    // about ten times and cannot slip between two looks. Two seconds from 0.55 s cross the key
    // frames at 10 and 20.
    for (int ms = 0; ms < 2000; ms += 10) {
      loop.advance(10);
      if (shown.empty() || shown.back() != shownFrame()) shown.push_back(shownFrame());
    }
    // Sized from what was seen, so the comparison is about the start and the order: 5, 6, 7 and so
    // on. A repeated, skipped or late picture breaks the run.
    std::vector<int> inTurn(shown.size());
    std::iota(inTurn.begin(), inTurn.end(), 5);
    EXPECT_EQ(shown, inTurn);  // also across the key frames after it
  }
}

TEST_F(VideoStreamTest, RequestsWhileOpeningApplyOnceOpen) {
  stream->play(clip());
  stream->pause();
  stream->seek(1.2);
  // The seek is held back while opening, so the time stays 0 here and becomes 1.2 once the file is
  // open.
  EXPECT_DOUBLE_EQ(stream->time(), 0);  // not open yet
  loop.advance(1000);
  EXPECT_EQ(heard, (Strings{"play.start", "metadata"}));
  EXPECT_EQ(stream->state(), VideoStream::State::Paused);
  EXPECT_DOUBLE_EQ(stream->time(), 1.2);
  EXPECT_EQ(shownFrame(), 12);
}

TEST_F(VideoStreamTest, APausedOpenShowsTheFirstFrame) {
  stream->play(clip());
  stream->pause();
  loop.advance(500);
  EXPECT_EQ(stream->state(), VideoStream::State::Paused);
  EXPECT_EQ(shownFrame(), 0);
  // A null raster is mapped to the invalid format, so it fails the comparison instead of being
  // passed on to cairo.
  EXPECT_EQ(view->frame()->raster() ? cairo_image_surface_get_format(view->frame()->raster())
                                    : CAIRO_FORMAT_INVALID,
            CAIRO_FORMAT_ARGB32);
  auto* px =
      reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(view->frame()->raster()));
  // The top byte of an ARGB32 pixel is its alpha.
  EXPECT_EQ(px[0] >> 24, 0xFFu);  // opaque
}

// The renderer stretches the shown frame over the view's box, under the view's transform.
TEST_F(VideoStreamTest, TheRendererDrawsTheShownFrameOverTheBox) {
  stream->play(clip());
  loop.advance(1200);
  const int shown = shownFrame();
  // The blue background has no red, so shadeFrame reads it as frame 0. A shown frame above 0 makes
  // sure that the pixel checks below tell picture from background.
  ASSERT_GT(shown, 0);
  view->setPosition(10, 5);
  SurfacePtr target = makeImageSurface(100, 80);
  ContextPtr cr = makeContext(target.get());
  StageRenderer renderer;
  renderer.setBackground(0x0000FF);
  renderer.drawWhole(cr.get(), *view, view->matrix());
  cairo_surface_flush(target.get());
  auto pixel = [&](int x, int y) {
    auto* row = cairo_image_surface_get_data(target.get()) +
                y * cairo_image_surface_get_stride(target.get());
    return reinterpret_cast<const std::uint32_t*>(row)[x];
  };
  // The 64 x 48 box at (10, 5) spans x 10 to 73 and y 5 to 52. The two samples inside it and the
  // two outside bracket its edges.
  EXPECT_EQ(shadeFrame(pixel(10 + 32, 5 + 24)), shown);  // the box's middle
  EXPECT_EQ(shadeFrame(pixel(10 + 62, 5 + 46)), shown);  // near its far corner
  EXPECT_EQ(pixel(5, 2), 0xFF0000FFu);                   // outside: the background
  EXPECT_EQ(pixel(10 + 66, 5 + 24), 0xFF0000FFu);
}

// Pictures come converted to the pixels the stage's frames last drew the view over, a still
// one at once and a playing one once the frames queued at the size before have shown; the view
// still tells the video's own size. Drawn at that size, a picture is copied onto whole pixels.
// A drawing of the view on its own (a screenshot) leaves the size as it is.
TEST_F(VideoStreamTest, PicturesComeAtTheSizeTheViewIsDrawnAt) {
  struct Case {
    bool paused;
    double scale;
    int width, height;  // of the pictures then
  };
  const Case cases[] = {{false, 1.5, 96, 72}, {true, 0.75, 48, 36}, {true, 2, 128, 96}};
  auto stage = Stage::create(200, 150, 25);
  stage->addChild(view);
  SurfacePtr target = makeImageSurface(200, 150);
  StageRenderer renderer;
  renderer.setBackground(0x0000FF);
  auto drawFrame = [&] { renderer.render(*stage, target.get(), Matrix{}); };
  auto pixel = [&](int x, int y) {
    cairo_surface_flush(target.get());
    auto* row = cairo_image_surface_get_data(target.get()) +
                y * cairo_image_surface_get_stride(target.get());
    return reinterpret_cast<const std::uint32_t*>(row)[x];
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    stream->play(clip());
    if (c.paused) stream->pause();
    loop.advance(200);
    const int still = shownFrame();
    // Set off the pixel grid on purpose: at the drawn size the picture must land on whole pixels,
    // here with its corner at (10, 6).
    view->setPosition(10.3, 5.6);
    view->setScaleX(c.scale);
    view->setScaleY(c.scale);
    drawFrame();
    // A paused stream has one picture to convert again, so 50 ms will do. A playing one first
    // shows the frames it had queued at the old size, and 600 ms leaves time for them.
    loop.advance(c.paused ? 50 : 600);
    ASSERT_NE(view->frame(), nullptr);
    EXPECT_EQ(view->frame()->pixelWidth(), c.width);
    EXPECT_EQ(view->frame()->pixelHeight(), c.height);
    EXPECT_EQ(view->videoWidth(), 32);
    EXPECT_EQ(view->videoHeight(), 24);
    if (c.paused) {
      EXPECT_EQ(shownFrame(), still);
    }
    SurfacePtr shot = makeImageSurface(50, 50);
    ContextPtr shotCr = makeContext(shot.get());
    // Drawn with an identity matrix, the box is 64 x 48. The stage is drawn after it and the loop
    // advanced, so a size picked up from this drawing would show in the last check of the round.
    renderer.drawWhole(shotCr.get(), *view, Matrix{});
    drawFrame();
    EXPECT_EQ(shadeFrame(pixel(10 + c.width / 2, 6 + c.height / 2)), shownFrame());
    // The corner pixels are the picture's, whole, not blended with the background.
    EXPECT_EQ(shadeFrame(pixel(10, 6)), shownFrame());
    EXPECT_EQ(shadeFrame(pixel(10 + c.width - 1, 6 + c.height - 1)), shownFrame());
    EXPECT_EQ(pixel(9, 6), 0xFF0000FFu);
    // The first column past the right edge. For a scale of 1.5 the box is 64 * 1.5 = 96 wide, so
    // the picture covers x 10 to 105 and 106 is background.
    EXPECT_EQ(pixel(10 + c.width, 6 + c.height - 1), 0xFF0000FFu);
    loop.advance(c.paused ? 50 : 600);
    EXPECT_EQ(view->frame()->pixelWidth(), c.width);  // not the screenshot's 64
  }
}

// An opaque picture copied onto whole pixels hides what lies below it, which the stage's frames
// then leave out (a drawing there never gets the raster that a drawing seen on two frames gets),
// while a half-transparent one shows it. Around the picture and above it, every frame is what a
// fresh drawing gives.
TEST_F(VideoStreamTest, WhatAnOpaquePictureHidesIsNotPainted) {
  struct Case {
    double alpha;
    std::size_t rasters;  // of the drawing below the picture
  };
  for (const Case c : {Case{1, 0}, Case{0.5, 1}}) {
    SCOPED_TRACE(c.alpha);
    auto stage = Stage::create(60, 40, 25);
    auto below = make<Shape>();  // a stroked line, worth a raster once seen twice
    below->graphics().lineStyle(3, 0xFF0000);
    below->graphics().moveTo(14, 10);
    below->graphics().lineTo(36, 24);
    auto across = make<Shape>();  // below too, and reaching out of the picture
    across->graphics().beginFill(0x00FF00);
    across->graphics().drawRect(2, 12, 50, 4);
    auto above = make<Shape>();
    above->graphics().beginFill(0x000000);
    above->graphics().drawRect(20, 2, 6, 36);
    // The picture will cover x 10 to 42 and y 6 to 30. The stroked line lies wholly inside it,
    // while the green bar runs from x 2 to 52 and sticks out on both sides, so it has to be
    // painted even under an opaque picture.
    auto shown = make<VideoView>(32, 24);
    shown->setPosition(10, 6);
    shown->setAlpha(c.alpha);
    shown->attachStream(stream);
    stage->addChild(below);
    stage->addChild(across);
    stage->addChild(shown);
    stage->addChild(above);
    SurfacePtr target = makeImageSurface(60, 40);
    StageRenderer renderer;
    renderer.setBackground(0x0000FF);
    stream->play(clip());
    // Six drawings of an unmoving stage, more than the two after which the stroked line would get
    // its raster. The video frame changes between them, so what was drawn earlier has to be
    // painted over properly.
    for (int i = 0; i < 6; ++i) {
      loop.advance(100);
      renderer.render(*stage, target.get(), Matrix{});
    }
    ASSERT_NE(shown->frame(), nullptr);
    EXPECT_EQ(renderer.leaves().rasterCount(), c.rasters);
    SurfacePtr fresh = makeImageSurface(60, 40);
    ContextPtr cr = makeContext(fresh.get());
    // A second renderer has no state from earlier frames, so its drawing is the reference for what
    // the incremental one has built up.
    StageRenderer other;
    other.setBackground(0x0000FF);
    other.drawWhole(cr.get(), *stage, Matrix{});
    cairo_surface_flush(fresh.get());
    cairo_surface_flush(target.get());
    int differing = 0;
    for (int y = 0; y < 40; ++y) {
      auto* got =
          reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(target.get()) +
                                                 y * cairo_image_surface_get_stride(target.get()));
      auto* want =
          reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(fresh.get()) +
                                                 y * cairo_image_surface_get_stride(fresh.get()));
      // A comparison counts as 0 or 1, so this sums the pixels that differ.
      for (int x = 0; x < 60; ++x) differing += got[x] != want[x];
    }
    EXPECT_EQ(differing, 0);
    // The stream belongs to the fixture and is used by both rounds, so it is closed before the
    // next one plays again.
    stream->close();
  }
}

TEST_F(VideoStreamTest, FramesReachTheViewInStepWithTheClock) {
  std::uint64_t generation = view->changeGeneration();
  stream->play(clip());
  // This first millisecond opens the file and also shifts the looks below to 101, 201, 301 ms and
  // so on, just inside a frame rather than on its boundary.
  loop.advance(1);
  EXPECT_EQ(shownFrame(), 0);
  EXPECT_GT(view->changeGeneration(), generation);
  std::uint64_t serial = view->frameSerial();
  std::vector<int> seen;
  for (int step = 0; step < 10; ++step) {
    loop.advance(100);
    seen.push_back(shownFrame());
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_GT(view->frameSerial(), serial);
}

TEST_F(VideoStreamTest, TheViewStretchesThePictureOverItsBox) {
  stream->play(clip());
  loop.advance(1);
  EXPECT_EQ(view->frameMatrix(), (Matrix{2, 0, 0, 2, 0, 0}));  // 32 x 24 over 64 x 48
  EXPECT_DOUBLE_EQ(view->width(), 64);
}

TEST_F(VideoStreamTest, ClearDropsThePictureUntilTheNextFrame) {
  stream->play(clip());
  loop.advance(50);
  stream->pause();
  std::uint64_t serial = view->frameSerial();
  view->clear();
  EXPECT_EQ(view->frame(), nullptr);
  EXPECT_EQ(view->videoWidth(), 0);
  // Clearing counts as a change of picture, so whoever compares serials learns that the old one is
  // gone.
  EXPECT_GT(view->frameSerial(), serial);
  loop.advance(100);
  EXPECT_EQ(view->frame(), nullptr);  // paused: no new frame
  stream->resume();
  loop.advance(100);
  // 50 ms before the pause and 100 ms after it put the stream at 0.15 s, in frame 1.
  EXPECT_EQ(shownFrame(), 1);
}

TEST_F(VideoStreamTest, AViewAttachedLateShowsThePictureAtOnceAndADetachedOneNoMore) {
  stream->play(clip());
  loop.advance(300);
  auto late = make<VideoView>(32, 24);
  late->attachStream(stream);
  // The very same picture object, handed over at attachment without waiting for the next frame.
  EXPECT_EQ(late->frame(), view->frame());
  view->attachStream(nullptr);
  auto kept = view->frame();
  loop.advance(300);
  // Detaching leaves the last picture up. It just stops following the stream, while the other view
  // moves on.
  EXPECT_EQ(view->frame(), kept);
  EXPECT_NE(late->frame(), kept);
}

TEST_F(VideoStreamTest, CloseStopsPicturesSoundAndNotices) {
  std::size_t idle = loop.pendingCount();
  stream->play(clip());
  loop.advance(500);
  EXPECT_EQ(system->playingChannels(), 1);
  stream->close();
  EXPECT_EQ(stream->state(), VideoStream::State::Idle);
  EXPECT_DOUBLE_EQ(stream->time(), 0);
  EXPECT_EQ(stream->bytesTotal(), 0);
  EXPECT_EQ(system->playingChannels(), 0);
  EXPECT_EQ(loop.pendingCount(), idle);
  std::uint64_t serial = view->frameSerial();
  loop.advance(kClipSeconds * 1000);
  EXPECT_EQ(heard, (Strings{"play.start", "metadata"}));
  EXPECT_EQ(view->frameSerial(), serial);
  EXPECT_EQ(shownFrame(), 5);  // the view keeps its last picture
}

TEST_F(VideoStreamTest, NoticesOfAClosedOpenNeverArrive) {
  stream->play(clip());
  // Closed before the loop has turned, so the notice of the opening is still outstanding. The
  // second round does the same with an open that would fail.
  stream->close();
  stream->play("/no/such/folder/clip.mp4");
  stream->close();
  loop.advance(100);
  EXPECT_TRUE(heard.empty());
}

TEST_F(VideoStreamTest, AHandlerMayRestartTheFileAtTheEnd) {
  stream->on(VideoStream::kStatus, [this](Event& e) {
    if (static_cast<VideoStatusEvent&>(e).status != VideoStatus::PlayStop) return;
    // Close and play are called from inside the stream's own notice. The stream must not go on
    // afterwards with its work for the file that has just ended.
    stream->close();
    stream->play(clip());
  });
  stream->play(clip());
  loop.advance(kClipSeconds * 1000 + 100);
  EXPECT_EQ(heard, (Strings{"play.start", "metadata", "play.stop", "play.start", "metadata"}));
  // The new run starts at the moment of the stop. With a stop at 3.0 s, a clock at 3.1 s gives a
  // time of 0.1 s.
  EXPECT_NEAR(stream->time(), kClipSeconds + 0.1 - heardAt[2] / 1000, 1e-9);
}

struct FailCase {
  std::string location;
  std::string code;
  // Matched as a part of the notice's text, so the wording around it may change.
  std::string why;  // what the notice says was wrong
};

TEST_F(VideoStreamTest, ALocationThatDoesNotPlayGivesAFailureNoticeAndTakesThePictureDown) {
  // Both codes are covered: a location that is no local file or names no regular file gives
  // play.notFound, while a file that exists but holds no media gives play.failed. The address and
  // the concat: prefix are forms that FFmpeg would understand by itself, and here they must be
  // turned down.
  const FailCase cases[] = {
      {"/no/such/folder/clip.mp4", "play.notFound", "no such file"},
      {"video/clip.mp4", "play.notFound", "not a local file"},  // relative
      {"http://example.com/clip.mp4", "play.notFound", "not a local file"},
      {"concat:" + clip(), "play.notFound", "not a local file"},
      {"", "play.notFound", "not a local file"},
      {folder_->path().string(), "play.notFound", "no such file"},  // a folder
      {notVideo(), "play.failed", "not a media file"},
  };
  LogCapture logs;
  for (const FailCase& c : cases) {
    SCOPED_TRACE(c.location);
    // Each round first gets a good picture on the view, so that there is something for the failure
    // to take down.
    stream->play(clip());
    loop.advance(100);
    ASSERT_NE(view->frame(), nullptr);
    // Drops the notices of the good clip, leaving just those of the failing location to compare.
    heard.clear();
    stream->play(c.location);
    loop.advance(100);
    EXPECT_EQ(heard, (Strings{c.code}));
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
    EXPECT_EQ(view->frame(), nullptr);  // nothing of the file before stays up
    EXPECT_EQ(stream->state(), VideoStream::State::Failed);
    EXPECT_DOUBLE_EQ(stream->time(), 0);
    EXPECT_EQ(stream->bytesTotal(), 0);
    // A failed stream has nothing to act on, so these requests must leave its time at 0.
    stream->pause();
    stream->resume();
    stream->seek(1);
    EXPECT_DOUBLE_EQ(stream->time(), 0);
  }
  EXPECT_TRUE(logs.lines().empty());  // the notice is the only report
}

TEST_F(VideoStreamTest, AFileWhosePicturesDoNotDecodeFailsAfterItsStart) {
  stream->play(clip());
  loop.advance(100);
  heard.clear();
  stream->play(damagedClip());
  loop.advance(kClipSeconds * 1000);
  // The container is intact, so the opening succeeds and reports its metadata. The failure can
  // come only once the pictures are tried.
  EXPECT_EQ(heard, (Strings{"play.start", "metadata", "play.failed"}));
  EXPECT_EQ(why, "its pictures do not decode");
  EXPECT_EQ(view->frame(), nullptr);
  EXPECT_EQ(stream->state(), VideoStream::State::Failed);
}

TEST_F(VideoStreamTest, TheSoundIsDecodedABoundedAmountAheadAndPlaysOnPastIt) {
  device().startCapture();
  stream->play(longSoundClip());
  loop.advance(1);
  auto queue = stream->soundQueue();
  ASSERT_NE(queue, nullptr);
  // Nothing renders until the next command: the decoder fills the queue and stops there.
  ASSERT_TRUE(queue->waitFor(queue->capacity(), std::chrono::seconds(20)));
  EXPECT_EQ(queue->pushed(), queue->capacity());
  EXPECT_LT(framesToMs(queue->capacity()), 5000);  // a third of the track at most
  loop.advance(8000);
  // The tone has an amplitude of 0.5. The threshold of 0.3 leaves room for lossy encoding and
  // still rules out silence.
  EXPECT_GT(peakFrom(msToFrames(7500)), 0.3f);  // well past what was queued at first
  EXPECT_LE(queue->buffered(), queue->capacity());
  EXPECT_GT(queue->pushed(), msToFrames(8000));
}

TEST_F(VideoStreamTest, SoundPlaysThroughTheMixerAndFollowsTheStream) {
  device().startCapture();
  stream->play(clip());
  loop.advance(1000);
  EXPECT_EQ(system->playingChannels(), 1);
  EXPECT_GT(peakFrom(msToFrames(500)), 0.3f);

  stream->pause();
  // The channel is given up within the pause call, with no turn of the loop in between.
  EXPECT_EQ(system->playingChannels(), 0);
  std::int64_t pausedAt = capturedFrames();
  loop.advance(300);
  EXPECT_EQ(peakFrom(pausedAt), 0.0f);

  stream->resume();
  stream->setSoundTransform({0.25, 0});
  EXPECT_DOUBLE_EQ(stream->soundTransform().volume, 0.25);
  std::int64_t quietFrom = capturedFrames();
  loop.advance(500);
  float quiet = peakFrom(quietFrom);
  EXPECT_GT(quiet, 0.05f);
  // A volume of 0.25 brings the 0.5 tone down to about 0.125, inside the range 0.05 to 0.2. Full
  // volume would exceed it and silence would fall below.
  EXPECT_LT(quiet, 0.2f);

  stream->setSoundTransform({0, 0});
  std::int64_t silentFrom = capturedFrames();
  loop.advance(300);
  EXPECT_EQ(peakFrom(silentFrom), 0.0f);

  loop.advance(kClipSeconds * 1000);
  EXPECT_EQ(system->playingChannels(), 0);
}

TEST_F(VideoStreamTest, ASoundSettingMadeBeforeOpeningHoldsFromTheStart) {
  device().startCapture();
  stream->setSoundTransform({0, 0});
  stream->play(clip());
  loop.advance(1000);
  // Measured from the first captured frame, so even a short burst before the setting took hold
  // would fail.
  EXPECT_EQ(peakFrom(0), 0.0f);
}

TEST_F(VideoStreamTest, AFileWithoutSoundPlaysItsPictures) {
  stream->play(silentClip());
  loop.advance(1500);
  EXPECT_EQ(system->playingChannels(), 0);
  // Without a sound track the pictures keep time by the clock: 1.5 s is frame 15.
  EXPECT_EQ(shownFrame(), 15);
  loop.advance(2000);
  EXPECT_EQ(heard.back(), "play.stop");
}

TEST_F(VideoStreamTest, AFileOfSoundOnlyPlaysSeeksAndEnds) {
  stream->play(soundOnlyClip());
  loop.advance(1000);
  EXPECT_EQ(heard, (Strings{"play.start", "metadata"}));
  EXPECT_FALSE(metadata.entry("width"));
  EXPECT_EQ(system->playingChannels(), 1);
  stream->seek(2.5);
  loop.advance(100);
  // With no pictures to land on, the seek still sets the time, and the 100 ms played after it add
  // up to 2.6 s.
  EXPECT_DOUBLE_EQ(stream->time(), 2.6);
  loop.advance(1000);
  EXPECT_EQ(heard.back(), "play.stop");
  EXPECT_EQ(view->frame(), nullptr);
  EXPECT_EQ(system->playingChannels(), 0);
}

TEST_F(VideoStreamTest, EndingTheOwnerScopeClosesTheStreamForGood) {
  stream->play(clip());
  loop.advance(500);
  scope.end();
  EXPECT_EQ(stream->state(), VideoStream::State::Idle);
  EXPECT_EQ(system->playingChannels(), 0);
  // After its scope has ended the stream ignores play, so the recorded notices stay those of the
  // first run.
  stream->play(clip());
  loop.advance(kClipSeconds * 1000 + 100);
  EXPECT_EQ(heard, (Strings{"play.start", "metadata"}));
  EXPECT_EQ(stream->state(), VideoStream::State::Idle);
}

TEST_F(VideoStreamTest, AStreamDroppedWhileOpeningGoesQuietly) {
  // The view shares ownership of the stream, so without this the reset below would not destroy it.
  view->attachStream(nullptr);
  stream->play(clip());
  stream.reset();
  loop.advance(kClipSeconds * 1000 + 100);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(system->playingChannels(), 0);
}

TEST_F(VideoStreamTest, TheViewKeepsTheStreamItShows) {
  stream->play(clip());
  std::weak_ptr<VideoStream> weak = stream;
  stream.reset();
  loop.advance(1000);
  EXPECT_FALSE(weak.expired());
  EXPECT_EQ(shownFrame(), 10);
  view->attachStream(nullptr);
  // With `stream` already reset, the view held the last reference. Nothing inside the stream, such
  // as a pending callback, may keep it alive.
  EXPECT_TRUE(weak.expired());
}

// Runs a real-clock loop until `done` holds (or a generous limit passes).
template <class Done>
bool runUntil(Loop& loop, Done done) {
  auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done() && std::chrono::steady_clock::now() < giveUp) {
    loop.runDue();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Asks once more after the loop, so a condition met just as the time ran out still counts.
  return done();
}

TEST_F(VideoStreamTest, OnTheRealClockFramesArriveWithoutTheLoopWaiting) {
  Loop real(Loop::ClockKind::Real);
  auto live = VideoStream::create();
  auto shown = make<VideoView>(32, 24);
  shown->attachStream(live);
  bool started = false;
  live->on(VideoStream::kStatus, [&](Event& e) {
    // Latches, so a notice that comes after play.start does not set it back to false.
    started = started || static_cast<VideoStatusEvent&>(e).status == VideoStatus::PlayStart;
  });
  live->play(clip());
  EXPECT_TRUE(runUntil(real, [&] { return started && shown->videoWidth() == 32; }));

  // Requests in quick succession while the workers run; the last one decides.
  for (double to : {2.5, 0.3, 1.7, 2.9, 0.0, 1.1}) {
    live->seek(to);
    // Turning the loop between requests lets some results of an earlier seek arrive while a newer
    // one is already wanted. Such late pictures must not win over the last target.
    real.runDue();
    live->pause();
    live->resume();
  }
  live->pause();
  live->seek(1.0);
  view->attachStream(live);  // the fixture's helpers read this view
  EXPECT_TRUE(runUntil(real, [&] { return shownFrame() == 10; }));
  // Exact even on a real clock, since the stream is paused and its time stands at the target.
  EXPECT_DOUBLE_EQ(live->time(), 1.0);
  live->close();
  // The fixture's view outlives this test's local loop and would otherwise hold the stream beyond
  // it.
  view->attachStream(nullptr);
}

}  // namespace
}  // namespace lectern::rt::testing
