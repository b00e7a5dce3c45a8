#pragma once
// Where the mixer's output goes: the SDL2 audio device, or the null device of headless runs and
// tests. The loop thread sends mixer commands through submit(); the device applies them in order
// on whatever thread renders.
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "runtime/media/mix_command.h"
#include "runtime/media/mixer.h"

namespace lectern::rt {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // Sends one command. A Start carries what it plays (a sound or a queue) in `playing`: the
  // device keeps it alive until the mixer has applied the command that lets go of it, so the
  // renderer never reads freed samples.
  void submit(MixCommand cmd, std::shared_ptr<const void> playing = nullptr);

  virtual const char* name() const = 0;

 protected:
  AudioDevice() = default;
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Hands the (stamped) command to the mixer's side.
  virtual void deliver(const MixCommand& cmd) = 0;
  // The sequence number of the last command the mixer has applied.
  virtual std::uint64_t appliedSeq() const = 0;

  // Drops every sound kept for the mixer; for a device that has stopped rendering.
  void releaseAll();

 private:
  void retire(int voice, std::uint64_t seq);

  std::array<std::shared_ptr<const void>, Mixer::kVoices> held_;
  std::vector<std::pair<std::uint64_t, std::shared_ptr<const void>>> retired_;
  std::uint64_t seq_ = 0;
};

}  // namespace lectern::rt
