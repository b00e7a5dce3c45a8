#pragma once
// The one audio format inside the program: every sound is resampled to it once, at decode time,
// and the mixer and the devices work in it only.
#include <cmath>
#include <cstdint>

namespace lectern::rt {

// Interleaved 32-bit float stereo at 44.1 kHz.
inline constexpr int kSampleRate = 44100;
inline constexpr int kOutputChannels = 2;

// Sound frames (one sample per output channel) in `ms` milliseconds, rounded to the nearest.
inline std::int64_t msToFrames(double ms) {
  return static_cast<std::int64_t>(std::llround(ms * kSampleRate / 1000.0));
}
inline double framesToMs(std::int64_t frames) {
  return static_cast<double>(frames) * 1000.0 / kSampleRate;
}

}  // namespace lectern::rt
