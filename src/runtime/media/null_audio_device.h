#pragma once
// The audio device of headless runs and tests: nothing is played, but the mixer runs in step with
// the loop's clock, on the loop thread. Before each command it renders up to the loop's present
// time, so a command takes effect at the exact frame of the clock and every sample is repeatable.
// While capturing, the rendered samples are kept for tests to read. On the virtual clock it
// waits for sound that a decoder is still queueing, so the samples are the same on every run.
#include <cstdint>
#include <vector>

#include "runtime/media/audio_device.h"
#include "runtime/media/mixer.h"

namespace lectern::rt {

class Loop;

class NullAudioDevice : public AudioDevice {
 public:
  // The loop must outlive the device.
  explicit NullAudioDevice(Loop& loop);

  const char* name() const override { return "null"; }

  // Renders (or, when not capturing, skips) every frame up to the loop's present time.
  void sync();

  // From now on, rendered frames are appended to captured() (interleaved stereo).
  void startCapture();
  void stopCapture() { capturing_ = false; }
  const std::vector<float>& captured() const { return captured_; }
  void clearCaptured() { captured_.clear(); }

  const Mixer& mixer() const { return mixer_; }
  std::int64_t renderedFrames() const { return rendered_; }

 protected:
  void deliver(const MixCommand& cmd) override;
  std::uint64_t appliedSeq() const override { return applied_; }

 private:
  Loop& loop_;
  double originMs_ = 0;
  std::int64_t rendered_ = 0;
  Mixer mixer_;
  std::uint64_t applied_ = 0;
  bool capturing_ = false;
  std::vector<float> captured_;
};

}  // namespace lectern::rt
