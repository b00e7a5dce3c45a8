#pragma once
// A decoded sound, kept in memory in the mixer's format. Immutable once made, so any number of
// channels (and the audio thread) read it at once; shared through shared_ptr<const SoundData>.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/cost_limits.h"
#include "runtime/media/audio_format.h"

namespace lectern::rt {

// What a decode did besides its result.
struct SoundDecodeReport {
  double seconds = 0;    // how much was decoded (also of a refused sound)
  bool tooLong = false;  // refused: longer than the limit
};

class SoundData {
 public:
  // `samples` are interleaved stereo frames at kSampleRate (an odd count drops the last sample).
  SoundData(std::vector<float> samples, std::string name);

  // Decodes a whole sound file (OGG Vorbis, MP3, WAV and whatever else FFmpeg reads) from
  // memory and resamples it once to the mixer's format. Logs the failure and returns nullptr
  // when the bytes are not a sound. `name` is used in log lines. A sound longer than
  // `maxSeconds` is refused, unlogged (the caller says why): nullptr, with report->tooLong.
  static std::shared_ptr<const SoundData> decode(std::span<const std::byte> bytes,
                                                 std::string_view name,
                                                 double maxSeconds = costLimits().soundSeconds,
                                                 SoundDecodeReport* report = nullptr);

  const float* samples() const { return samples_.data(); }
  std::int64_t frameCount() const { return frames_; }
  double lengthMs() const { return framesToMs(frames_); }
  const std::string& name() const { return name_; }

 private:
  std::vector<float> samples_;
  std::int64_t frames_ = 0;
  std::string name_;
};

}  // namespace lectern::rt
