// Timeline sounds driven by a stand-in clip whose frames run on the virtual clock at 20 fps
// (50 ms a frame). The sound is a ramp, so the captured output tells which position is heard.
#include "runtime/media/timeline_sound_track.h"

#include <gtest/gtest.h>

#include <optional>

#include "media_fixture.h"
#include "runtime/core/scope.h"
#include "runtime/media/sound.h"

namespace lectern::rt::testing {
namespace {

constexpr double kFps = 20;
constexpr double kFrameMs = 50;
constexpr double kMs = 0.05;  // clock times fall between sample frames

// Plays frames 1..frameCount in a loop on the clock and reports each change to its track, the
// way a clip does.
class StandInClip {
 public:
  StandInClip(Loop& loop, std::vector<TimelineSoundDef> sounds, int frameCount,
              Scope* owner = nullptr, double tickMs = kFrameMs)
      : track(std::move(sounds), kFps, owner), frameCount_(frameCount) {
    loop.every(tickMs, [this] {
      if (playing_) frame_ = frame_ % frameCount_ + 1;
      track.update(frame_, playing_, TimelineSoundTrack::Cause::Tick, gain_);
    });
  }

  void play() { control(frame_, true); }
  void stop() { control(frame_, false); }
  void gotoAndPlay(int f) { control(f, true); }
  void gotoAndStop(int f) { control(f, false); }
  void setGain(StereoGain g) {
    gain_ = g;
    track.setGain(g);
  }
  int frame() const { return frame_; }

  TimelineSoundTrack track;

 private:
  void control(int f, bool playing) {
    frame_ = f;
    playing_ = playing;
    track.update(frame_, playing_, TimelineSoundTrack::Cause::Control, gain_);
  }
  int frameCount_;
  int frame_ = 1;
  bool playing_ = false;
  StereoGain gain_;
};

class TimelineSoundTest : public MediaTest {
 protected:
  TimelineSoundTest() { device().startCapture(); }

  static std::vector<TimelineSoundDef> onFrames(int first, int last, double soundMs) {
    return {TimelineSoundDef{first, last, rampSound(soundMs), "music"}};
  }
  // The position in the ramp (ms) heard at clock time `t`; nullopt when silent.
  std::optional<double> heardAt(double t, double gain = 1) {
    double f = rampFrameAt(msToFrames(t), gain);
    if (f < -0.5) return std::nullopt;
    return framesToMs(static_cast<std::int64_t>(std::llround(f)));
  }
  // Heard just before now.
  std::optional<double> heardNow(double gain = 1) { return heardAt(loop.now() - 1, gain); }
};

TEST_F(TimelineSoundTest, IsHeardWhileTheClipPlaysAndHoldsWhileItStands) {
  StandInClip clip(loop, onFrames(1, 40, 2000), 40);
  loop.advance(200);
  EXPECT_EQ(heardNow(), std::nullopt);  // not played yet
  const double start = loop.now();
  clip.play();
  loop.advance(500);
  EXPECT_EQ(clip.frame(), 11);
  EXPECT_EQ(clip.track.audible(), 1);
  EXPECT_NEAR(heardNow().value_or(-1), 499, kMs);
  EXPECT_NEAR(heardAt(start).value_or(-1), 0, kMs);
  clip.stop();
  loop.advance(300);
  EXPECT_EQ(heardNow(), std::nullopt);
  EXPECT_EQ(clip.track.audible(), 0);
  clip.play();  // from frame 11's offset
  loop.advance(20);
  EXPECT_NEAR(heardNow().value_or(-1), 500 + 19, kMs);
}

TEST_F(TimelineSoundTest, AGotoRestartsFromTheNewFramesOffset) {
  StandInClip clip(loop, onFrames(1, 40, 2000), 40);
  clip.play();
  loop.advance(120);
  clip.gotoAndPlay(30);
  loop.advance(10);
  EXPECT_NEAR(heardNow().value_or(-1), 29 * kFrameMs + 9, kMs);
  clip.gotoAndStop(5);
  loop.advance(100);
  EXPECT_EQ(heardNow(), std::nullopt);
  clip.play();
  loop.advance(10);
  EXPECT_NEAR(heardNow().value_or(-1), 4 * kFrameMs + 9, kMs);
}

TEST_F(TimelineSoundTest, StopAllSilencesItUntilTheClipIsPlayedOrSentToAFrame) {
  for (bool byGoto : {false, true}) {
    SCOPED_TRACE(byGoto ? "goto" : "play");
    StandInClip clip(loop, onFrames(1, 40, 2000), 40);
    clip.play();
    loop.advance(200);
    system->stopAll();
    loop.advance(300);  // the frames run on, silent
    EXPECT_EQ(heardNow(), std::nullopt);
    EXPECT_EQ(clip.track.audible(), 0);
    if (byGoto)
      clip.gotoAndPlay(3);
    else
      clip.play();
    const double frameOffset = (clip.frame() - 1) * kFrameMs;
    loop.advance(10);
    EXPECT_NEAR(heardNow().value_or(-1), frameOffset + 9, kMs);
    clip.stop();
  }
}

TEST_F(TimelineSoundTest, IsHeardOnlyOnItsFramesAndAgainWhenTheClipLoopsBack) {
  StandInClip clip(loop, onFrames(3, 6, 2000), 8);
  clip.play();
  loop.advance(90);  // frame 2
  EXPECT_EQ(heardNow(), std::nullopt);
  loop.advance(20);  // frame 3 since 100 ms
  EXPECT_NEAR(heardNow().value_or(-1), 9, kMs);
  loop.advance(200);  // frame 7 since 300 ms
  EXPECT_EQ(heardNow(), std::nullopt);
  loop.advance(200);  // frames 8, 1, 2, 3 again at 500 ms
  EXPECT_NEAR(heardNow().value_or(-1), 9, kMs);
}

TEST_F(TimelineSoundTest, AOneFrameClipStartsItsSoundOnEachPass) {
  StandInClip clip(loop, onFrames(1, 1, 2000), 1);
  clip.play();
  for (int pass = 0; pass < 3; ++pass) {
    loop.advance(40);
    EXPECT_NEAR(heardNow().value_or(-1), 39, kMs) << pass;
    loop.advance(10);
  }
}

TEST_F(TimelineSoundTest, ASoundShorterThanItsFramesPlaysOncePerPass) {
  StandInClip clip(loop, onFrames(1, 10, 120), 12);
  clip.play();
  loop.advance(100);
  EXPECT_NEAR(heardNow().value_or(-1), 99, kMs);
  loop.advance(200);
  EXPECT_EQ(heardNow(), std::nullopt);
  EXPECT_EQ(clip.track.audible(), 0);
  EXPECT_EQ(system->freeVoices(), SoundSystem::kChannelLimit);
  loop.advance(310);  // frames 11, 12, then 1 at 600 ms
  EXPECT_NEAR(heardNow().value_or(-1), 9, kMs);
}

TEST_F(TimelineSoundTest, DriftOfMoreThanAFrameIsResynchronised) {
  // The frames come every 80 ms instead of 50: the sound keeps jumping back to its frame.
  StandInClip clip(loop, onFrames(1, 40, 2000), 40, nullptr, 80);
  clip.play();
  for (int i = 0; i < 12; ++i) {
    loop.advance(80);
    double expected = (clip.frame() - 1) * kFrameMs;
    double heard = heardNow().value_or(-1);
    EXPECT_LE(std::abs(heard - expected), kFrameMs + 80) << clip.frame();
  }
  // Without resynchronising, the sound would be 12 * 30 ms = 360 ms ahead by now.
  EXPECT_LT(heardNow().value_or(-1) - (clip.frame() - 1) * kFrameMs, 2 * kFrameMs);
}

TEST_F(TimelineSoundTest, TheClipsGainScalesItsSoundsButNotCodeChannels) {
  StandInClip clip(loop, onFrames(1, 40, 2000), 40);
  Sound code{levelSound(2000, 0.25f, 0.25f)};
  clip.setGain(SoundTransform{0.5, 0}.gains());
  clip.play();
  loop.advance(100);
  EXPECT_NEAR(heardNow(0.5).value_or(-1), 99, kMs);
  clip.setGain(SoundTransform{0.25, 0}.gains());
  loop.advance(100);
  EXPECT_NEAR(heardNow(0.25).value_or(-1), 199, kMs);
  clip.stop();
  code.play();
  loop.advance(10);
  EXPECT_FLOAT_EQ(left(msToFrames(loop.now() - 1)), 0.25f);
}

TEST_F(TimelineSoundTest, EndSilencesAndTheOwnerScopeSilencesForGood) {
  Scope scope;
  StandInClip clip(loop, onFrames(1, 40, 2000), 40, &scope);
  clip.play();
  loop.advance(100);
  clip.track.end();  // left the display
  loop.advance(10);
  EXPECT_EQ(heardNow(), std::nullopt);
  clip.gotoAndPlay(1);  // back on the display and played
  loop.advance(10);
  EXPECT_NEAR(heardNow().value_or(-1), 9, kMs);
  scope.end();  // its module is unloaded
  EXPECT_EQ(system->freeVoices(), SoundSystem::kChannelLimit);
  clip.gotoAndPlay(1);
  loop.advance(100);
  EXPECT_EQ(heardNow(), std::nullopt);
}

TEST_F(TimelineSoundTest, TimelineSoundsShareTheChannelLimit) {
  Sound code{levelSound(2000, 0.1f)};
  std::vector<std::shared_ptr<SoundChannel>> channels;
  for (int i = 0; i < SoundSystem::kChannelLimit - 1; ++i) channels.push_back(code.play());
  StandInClip clip(loop, onFrames(1, 40, 2000), 40);
  clip.play();
  loop.advance(10);
  EXPECT_EQ(clip.track.audible(), 1);
  EXPECT_EQ(code.play(), nullptr);
  clip.stop();
  EXPECT_TRUE(code.play());
}

TEST_F(TimelineSoundTest, ATrackOutlivesItsSoundSystemSilently) {
  StandInClip clip(loop, onFrames(1, 40, 2000), 40);
  clip.play();
  loop.advance(100);
  system.reset();
  loop.advance(100);
  clip.gotoAndPlay(1);
  EXPECT_EQ(clip.track.audible(), 0);
}

}  // namespace
}  // namespace lectern::rt::testing
