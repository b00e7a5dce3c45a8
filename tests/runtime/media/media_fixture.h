#pragma once
// A virtual-clock loop with a sound system on the null device, and made-up sounds whose samples
// say where they are: a ramp sound's sample at frame i is (i + 1) / kRampScale, so a captured
// sample tells which position of the sound was playing (and at what gain), and 0 is silence.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "runtime/core/loop.h"
#include "runtime/media/audio_format.h"
#include "runtime/media/null_audio_device.h"
#include "runtime/media/sound_data.h"
#include "runtime/media/sound_system.h"

namespace lectern::rt::testing {

inline constexpr double kRampScale = 1 << 20;  // larger than any test sound's frame count

// `ms` of a constant level on both sides.
inline std::shared_ptr<const SoundData> levelSound(double ms, float left, float right = 0) {
  std::vector<float> s;
  for (std::int64_t i = 0; i < msToFrames(ms); ++i) {
    s.push_back(left);
    s.push_back(right);
  }
  return std::make_shared<const SoundData>(std::move(s), "level");
}

// `ms` of a ramp: both sides carry (frame + 1) / kRampScale.
inline std::shared_ptr<const SoundData> rampSound(double ms) {
  std::vector<float> s;
  for (std::int64_t i = 0; i < msToFrames(ms); ++i) {
    s.push_back(static_cast<float>(static_cast<double>(i + 1) / kRampScale));
    s.push_back(static_cast<float>(static_cast<double>(i + 1) / kRampScale));
  }
  return std::make_shared<const SoundData>(std::move(s), "ramp");
}

class MediaTest : public ::testing::Test {
 protected:
  MediaTest() {
    auto device = std::make_unique<NullAudioDevice>(loop);
    device_ = device.get();
    system = std::make_unique<SoundSystem>(std::move(device));
  }

  NullAudioDevice& device() { return *device_; }
  // The captured output up to now, as (left, right) of frame `i` from the start of the capture.
  float left(std::int64_t i) {
    device().sync();
    return device().captured().at(static_cast<std::size_t>(2 * i));
  }
  float right(std::int64_t i) {
    device().sync();
    return device().captured().at(static_cast<std::size_t>(2 * i + 1));
  }
  // The ramp frame heard at captured frame `i` (played at `gain`); -1 for silence.
  double rampFrameAt(std::int64_t i, double gain = 1) { return left(i) / gain * kRampScale - 1; }

  Loop loop{Loop::ClockKind::Virtual};
  std::unique_ptr<SoundSystem> system;

 private:
  NullAudioDevice* device_ = nullptr;
};

}  // namespace lectern::rt::testing
