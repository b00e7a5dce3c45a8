// What the mixer writes: checked in the null device's captured output.
#include <gtest/gtest.h>

#include <cmath>

#include "media_fixture.h"
#include "runtime/media/command_ring.h"
#include "runtime/media/mixer.h"
#include "runtime/media/sound.h"
#include "runtime/media/sound_transform.h"

namespace lectern::rt::testing {
namespace {

// Capture starts at construction, before a test plays anything, so frame 0 in left() and right()
// is the first output frame of the test. Tests play sounds, advance the virtual clock, then read
// single frames on either side of the expected change.
class MixerOutputTest : public MediaTest {
 protected:
  MixerOutputTest() { device().startCapture(); }
};

TEST_F(MixerOutputTest, TheVolumeTransformScalesEachSide) {
  struct Case {
    SoundTransform transform;
    float left, right;  // of a sound at 0.8 on both sides
  };
  // Volume is held to 0..1 and pan to -1..1, and a NaN volume gives silence. Pan only lowers the
  // far side: volume 0.5 with pan 0.5 gives left 0.8 * 0.5 * 0.5 = 0.2 and right 0.8 * 0.5 = 0.4.
  const Case cases[] = {
      {{1, 0}, 0.8f, 0.8f}, {{0.5, 0}, 0.4f, 0.4f}, {{0, 0}, 0, 0},
      {{1, -1}, 0.8f, 0},   {{1, 1}, 0, 0.8f},      {{0.5, 0.5}, 0.2f, 0.4f},
      {{2, 0}, 0.8f, 0.8f}, {{NAN, 0}, 0, 0},       {{1, -3}, 0.8f, 0},
  };
  Sound sound{levelSound(100, 0.8f, 0.8f)};
  for (const Case& c : cases) {
    // Makes frame 0 the first frame of this case, since frames are indexed from the start of what
    // is captured.
    device().clearCaptured();
    auto ch = sound.play(0, c.transform);
    loop.advance(10);
    EXPECT_FLOAT_EQ(left(5), c.left) << c.transform.volume << " " << c.transform.pan;
    EXPECT_FLOAT_EQ(right(5), c.right) << c.transform.volume << " " << c.transform.pan;
    // The sound lasts 100 ms and a case only 10, so without this it would add to the next case.
    ch->stop();
  }
}

TEST_F(MixerOutputTest, ATransformChangeTakesEffectAtItsMomentOnTheClock) {
  Sound sound{levelSound(100, 0.8f, 0.8f)};
  auto ch = sound.play();
  loop.advance(10);
  ch->setTransform(SoundTransform{0.25, 0});
  loop.advance(10);
  const std::int64_t change = msToFrames(10);
  EXPECT_FLOAT_EQ(left(change - 1), 0.8f);
  // The new gain applies in full from this frame, with no fade: 0.8 * 0.25 = 0.2.
  EXPECT_FLOAT_EQ(left(change), 0.2f);
  EXPECT_FLOAT_EQ(right(change), 0.2f);
}

TEST_F(MixerOutputTest, ChannelsAddUpAndTheSumIsClipped) {
  Sound a{levelSound(100, 0.25f, -0.5f)};
  Sound b{levelSound(100, 0.5f, -0.75f)};
  a.play();
  b.play();
  loop.advance(10);
  EXPECT_FLOAT_EQ(left(1), 0.75f);
  EXPECT_FLOAT_EQ(right(1), -1.0f);  // -1.25 clipped
}

TEST_F(MixerOutputTest, PlayFromAPositionReadsTheSamplesFromThere) {
  Sound ramp{rampSound(1000)};
  ramp.play(250);
  loop.advance(10);
  // Exact comparison works because kRampScale is a power of two, so these small frame numbers
  // survive the trip through float.
  EXPECT_DOUBLE_EQ(rampFrameAt(0), static_cast<double>(msToFrames(250)));
  EXPECT_DOUBLE_EQ(rampFrameAt(100), static_cast<double>(msToFrames(250) + 100));
}

TEST_F(MixerOutputTest, SilenceAfterTheEndAndAfterStop) {
  Sound shortSound{levelSound(10, 0.5f, 0.5f)};
  shortSound.play();
  Sound longSound{levelSound(100, 0.25f, 0.25f)};
  auto ch = longSound.play();
  loop.advance(20);
  const std::int64_t end = msToFrames(10);
  // The last frame with both sounds, 0.5 + 0.25; one frame later only the long one is left.
  EXPECT_FLOAT_EQ(left(end - 1), 0.75f);
  EXPECT_FLOAT_EQ(left(end), 0.25f);
  ch->stop();
  loop.advance(20);
  EXPECT_FLOAT_EQ(left(msToFrames(20)), 0);
  EXPECT_FLOAT_EQ(left(msToFrames(39)), 0);
  EXPECT_EQ(device().mixer().activeVoices(), 0);
}

TEST_F(MixerOutputTest, StopAllSilencesTheOutput) {
  Sound sound{levelSound(1000, 0.5f, 0.5f)};
  for (int i = 0; i < 3; ++i) sound.play();
  loop.advance(10);
  system->stopAll();
  loop.advance(10);
  // Three sounds at 0.5 sum to 1.5, which is clipped to 1.
  EXPECT_FLOAT_EQ(left(msToFrames(10) - 1), 1.0f);
  EXPECT_FLOAT_EQ(left(msToFrames(10)), 0);
}

TEST(SoundTransformTest, GainsComposeByMultiplication) {
  StereoGain outer = SoundTransform{0.5, 0}.gains();
  StereoGain inner = SoundTransform{0.5, 1}.gains();
  StereoGain both = outer * inner;
  EXPECT_FLOAT_EQ(both.left, 0);
  EXPECT_FLOAT_EQ(both.right, 0.25f);
}

TEST(MixerTest, CommandsForUnknownVoicesAreIgnored) {
  Mixer mixer;
  MixCommand bad;
  bad.kind = MixCommand::Kind::Start;
  // One past the last voice, then one below the first.
  bad.voice = Mixer::kVoices;
  mixer.apply(bad);
  bad.voice = -1;
  mixer.apply(bad);
  EXPECT_EQ(mixer.activeVoices(), 0);
}

TEST(CommandRingTest, KeepsOrderAcrossTheWrapAndRefusesWhenFull) {
  CommandRing<int, 4> ring;
  int next = 0, expected = 0, out = 0;
  for (int round = 0; round < 3; ++round) {
    while (ring.push(next)) ++next;
    // Each round leaves one item behind, so later rounds push three, not four, and the indices
    // wrap at different places: next reaches 4, 7, then 10.
    EXPECT_EQ(next - expected, 4);
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(ring.pop(out));
      EXPECT_EQ(out, expected++);
    }
  }
  while (ring.pop(out)) EXPECT_EQ(out, expected++);
  // A refused push must leave no trace: all 10 accepted numbers came out, and nothing else.
  EXPECT_EQ(expected, next);
}

}  // namespace
}  // namespace lectern::rt::testing
