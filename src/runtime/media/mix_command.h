#pragma once
// What the loop thread tells the mixer. Plain data, so it crosses to the audio thread through a
// lock-free ring by copy.
#include <cstdint>

namespace lectern::rt {

class SoundData;
class SoundQueue;

struct MixCommand {
  enum class Kind : std::uint8_t { Start, Stop, SetGain, StopAll };
  Kind kind = Kind::Stop;
  int voice = 0;  // Start, Stop, SetGain
  // Start: the sound (kept alive by the device until the mixer has let go of it) and the frame
  // to start from, or a queue that a decoder fills while it plays (read from its front).
  const SoundData* sound = nullptr;
  SoundQueue* queue = nullptr;
  std::int64_t startFrame = 0;
  // Start, SetGain: gain of the left and right output.
  float gainLeft = 1, gainRight = 1;
  std::uint64_t seq = 0;  // stamped by the device
};

}  // namespace lectern::rt
