#pragma once
// The SDL2 audio output. SDL calls the mixer on its own audio thread; the loop thread's commands
// reach it through a lock-free ring, and the callback never waits: it applies what has arrived,
// renders, and publishes how far it got.
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>

#include "runtime/media/audio_device.h"
#include "runtime/media/command_ring.h"
#include "runtime/media/mixer.h"

namespace lectern::rt {

class SdlAudioDevice : public AudioDevice {
 public:
  // Opens the default output device and starts it; logs and returns nullptr when there is none.
  static std::unique_ptr<SdlAudioDevice> open();
  ~SdlAudioDevice() override;

  const char* name() const override { return "SDL"; }

 protected:
  void deliver(const MixCommand& cmd) override;
  std::uint64_t appliedSeq() const override { return applied_.load(std::memory_order_acquire); }

 private:
  SdlAudioDevice() = default;
  static void callback(void* self, std::uint8_t* stream, int len);
  void flushBacklog();

  CommandRing<MixCommand, 1024> ring_;
  std::deque<MixCommand> backlog_;  // loop side: commands that found the ring full
  Mixer mixer_;                     // audio thread only
  std::atomic<std::uint64_t> applied_{0};
  std::uint32_t id_ = 0;  // SDL_AudioDeviceID
};

}  // namespace lectern::rt
