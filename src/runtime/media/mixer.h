#pragma once
// The mixer: a fixed set of voices, each reading one SoundData from a frame on with a left and a
// right gain, summed into interleaved stereo float and clipped to [-1, 1].
//
// It is single-threaded and allocation-free after construction: whoever renders (the audio
// thread of a real device, or the loop thread for the null device) owns it and applies the
// commands in order between renders.
#include <array>
#include <cstdint>

#include "runtime/media/mix_command.h"

namespace lectern::rt {

class Mixer {
 public:
  // At most this many sounds are heard at once (code channels and timeline sounds together).
  static constexpr int kVoices = 32;

  void apply(const MixCommand& cmd);
  // A renderer on the loop thread for the virtual clock waits for queued sound that is still
  // being decoded; every other renderer plays on without it.
  void setWaitsForQueues(bool wait) { waitsForQueues_ = wait; }
  // Writes `frames` stereo frames (2 * frames floats) and moves every voice on.
  void render(float* out, int frames);
  // Moves every voice on by `frames` without producing samples (nobody listens).
  void skip(std::int64_t frames);

  bool voiceActive(int voice) const;
  int activeVoices() const;

 private:
  struct Voice {
    const SoundData* sound = nullptr;  // null (and no queue): idle
    SoundQueue* queue = nullptr;
    std::int64_t cursor = 0;
    float gainLeft = 1, gainRight = 1;
    bool active() const { return sound || queue; }
  };
  void renderQueue(Voice& v, float* out, int frames);

  std::array<Voice, kVoices> voices_{};
  bool waitsForQueues_ = false;
};

}  // namespace lectern::rt
