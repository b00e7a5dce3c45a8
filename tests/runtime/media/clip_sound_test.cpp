// Timeline sounds of real clips on a headless stage at 20 fps (50 ms a frame), played through
// the bridge on the null device. The sounds are ramps, so the captured output tells which
// position is heard; level sounds on one side each tell a clip's sound from a code channel.
#include "runtime/media/clip_sound_bridge.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "media_fixture.h"
#include "runtime/core/scope.h"
#include "runtime/display/container.h"
#include "runtime/display/movie_clip.h"
#include "runtime/media/sound.h"
#include "support/test_stage.h"

namespace lectern::rt::testing {
namespace {

constexpr double kFrameMs = 50;
constexpr double kMs = 0.05;  // clock times fall between sample frames

test::TestStage::Options twentyFps() {
  test::TestStage::Options o;
  o.frameRate = 20;
  return o;
}

class ClipSoundTest : public ::testing::Test {
 protected:
  ClipSoundTest() {
    auto device = std::make_unique<NullAudioDevice>(ts.loop());
    device_ = device.get();
    system = std::make_unique<SoundSystem>(std::move(device));
    origin_ = ts.loop().now();
    device_->startCapture();
    installTimelineSounds();
  }
  ~ClipSoundTest() override { setTimelineSoundSink(nullptr); }

  // A 40-frame clip carrying `sound` on frames first..last.
  static std::shared_ptr<MovieClip> clipWith(std::shared_ptr<const SoundData> sound, int first = 1,
                                             int last = 40) {
    auto def = std::make_shared<TimelineDef>();
    def->frameCount = 40;
    def->sounds.push_back(TimelineSoundDef{first, last, std::move(sound), "music"});
    return make<MovieClip>(def);
  }
  std::shared_ptr<MovieClip> musicOnStage(int first = 1, int last = 40) {
    return ts.stage().addChild(clipWith(rampSound(3000), first, last));
  }

  float leftAt(double t) {
    device_->sync();
    return device_->captured().at(static_cast<std::size_t>(2 * msToFrames(t - origin_)));
  }
  float rightAt(double t) {
    device_->sync();
    return device_->captured().at(static_cast<std::size_t>(2 * msToFrames(t - origin_) + 1));
  }
  // The position in the ramp (ms) heard just before now, at `gain`; nullopt when silent.
  std::optional<double> heardNow(double gain = 1) {
    double f = leftAt(ts.loop().now() - 1) / gain * kRampScale - 1;
    if (f < -0.5) return std::nullopt;
    return framesToMs(static_cast<std::int64_t>(std::llround(f)));
  }
  // The position that frame `frame` of a sound on frames 1.. gives `ms` after it was shown.
  static double offsetOf(int frame, double ms) { return (frame - 1) * kFrameMs + ms; }

  test::TestStage ts{twentyFps()};
  std::unique_ptr<SoundSystem> system;

 private:
  NullAudioDevice* device_ = nullptr;
  double origin_ = 0;
};

TEST_F(ClipSoundTest, IsHeardFromItsFirstFrameWhileTheClipPlaysAndHoldsWhileItStands) {
  auto clip = musicOnStage();
  ts.frames(1);  // the first tick gives frame 1
  ts.advance(20);
  EXPECT_NEAR(heardNow().value_or(-1), 19, kMs);
  ts.frames(9);
  ts.advance(20);
  EXPECT_EQ(clip->currentFrame(), 10);
  EXPECT_NEAR(heardNow().value_or(-1), offsetOf(10, 19), kMs);

  clip->stop();
  ts.advance(300);
  EXPECT_EQ(heardNow(), std::nullopt);
  EXPECT_EQ(system->freeVoices(), SoundSystem::kChannelLimit);

  clip->play();  // from frame 10's offset
  ts.advance(20);
  EXPECT_NEAR(heardNow().value_or(-1), offsetOf(10, 19), kMs);
}

TEST_F(ClipSoundTest, FollowsGotosAndIsSilentOffItsFrames) {
  auto clip = musicOnStage(5, 40);
  ts.frames(3);
  EXPECT_EQ(heardNow(), std::nullopt);  // frame 3: before the sound's frames
  clip->gotoAndPlay(30);
  ts.advance(20);
  EXPECT_NEAR(heardNow().value_or(-1), 25 * kFrameMs + 19, kMs);
  clip->gotoAndStop(8);
  ts.advance(100);
  EXPECT_EQ(heardNow(), std::nullopt);
  clip->play();
  ts.advance(20);
  EXPECT_NEAR(heardNow().value_or(-1), 3 * kFrameMs + 19, kMs);
}

TEST_F(ClipSoundTest, AfterStopAllItIsSilentUntilTheClipIsPlayedOrSentToAFrame) {
  struct Case {
    std::string name;
    int firstFrame;                           // of the sound
    std::function<void(MovieClip&)> control;  // after the stop-all
    int framesAfter;                          // ticks before listening again
  };
  const Case cases[] = {
      {"play", 1, [](MovieClip& c) { c.play(); }, 0},
      {"goto inside its frames", 1, [](MovieClip& c) { c.gotoAndPlay(3); }, 0},
      {"goto before its frames", 5, [](MovieClip& c) { c.gotoAndPlay(2); }, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto clip = musicOnStage(c.firstFrame, 40);
    ts.frames(10);
    system->stopAll();
    ts.frames(40);  // once round the clip and back onto the sound's frames: still silent
    EXPECT_EQ(heardNow(), std::nullopt);
    c.control(*clip);
    ts.frames(c.framesAfter);
    ts.advance(20);
    EXPECT_NEAR(heardNow().value_or(-1), (clip->currentFrame() - c.firstFrame) * kFrameMs + 19,
                kMs);
    ts.stage().removeChild(clip);
  }
}

TEST_F(ClipSoundTest, LeavingTheStageEndsItAndComingBackResumesOnTheNextFrame) {
  auto clip = musicOnStage();
  ts.frames(5);
  ts.stage().removeChild(clip);
  ts.advance(100);
  EXPECT_EQ(heardNow(), std::nullopt);
  EXPECT_EQ(system->freeVoices(), SoundSystem::kChannelLimit);
  ts.stage().addChild(clip);
  ts.frames(1);
  ts.advance(20);
  EXPECT_EQ(clip->currentFrame(), 6);
  EXPECT_NEAR(heardNow().value_or(-1), offsetOf(6, 19), kMs);
}

TEST_F(ClipSoundTest, VolumeMultipliesDownTheTreeAndLeavesCodeChannelsAlone) {
  auto holder = ts.stage().addChild(make<Container>());               // e.g. a module loader
  auto clip = holder->addChild(clipWith(levelSound(3000, 0.5f, 0)));  // left side only
  Sound code{levelSound(3000, 0, 0.25f)};                             // right side only
  holder->setSoundTransform({0.5, 0});
  code.play();
  ts.frames(2);
  EXPECT_FLOAT_EQ(leftAt(ts.loop().now() - 1), 0.25f);
  EXPECT_FLOAT_EQ(rightAt(ts.loop().now() - 1), 0.25f);

  clip->setSoundTransform({0.5, 0});  // takes effect at once, without waiting for a frame
  ts.advance(10);
  EXPECT_FLOAT_EQ(leftAt(ts.loop().now() - 1), 0.125f);
  EXPECT_FLOAT_EQ(rightAt(ts.loop().now() - 1), 0.25f);

  holder->setSoundTransform({});
  clip->setSoundTransform({1, 1});  // panned right: the left side fades out
  ts.advance(10);
  EXPECT_FLOAT_EQ(leftAt(ts.loop().now() - 1), 0);
  EXPECT_FLOAT_EQ(rightAt(ts.loop().now() - 1), 0.25f);
}

TEST_F(ClipSoundTest, EndingTheOwnerScopeSilencesItForGood) {
  auto scope = std::make_shared<Scope>();
  auto moduleRoot = make<Container>();
  moduleRoot->setOwnerScope(scope);
  auto clip = moduleRoot->addChild(clipWith(rampSound(3000)));
  ts.stage().addChild(moduleRoot);
  ts.frames(3);
  EXPECT_NE(heardNow(), std::nullopt);
  scope->end();  // the module is unloaded
  EXPECT_EQ(system->freeVoices(), SoundSystem::kChannelLimit);
  clip->gotoAndPlay(1);
  ts.frames(2);
  EXPECT_EQ(heardNow(), std::nullopt);
}

}  // namespace
}  // namespace lectern::rt::testing
