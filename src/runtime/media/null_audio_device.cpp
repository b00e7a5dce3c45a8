/*
 * Drives the mixer from the loop's clock: sync() renders or skips the frames due since the last
 * call, and deliver() syncs first so that a command affects later frames only.
 */
#include "runtime/media/null_audio_device.h"

#include "runtime/core/loop.h"
#include "runtime/media/audio_format.h"

namespace lectern::rt {

NullAudioDevice::NullAudioDevice(Loop& loop) : loop_(loop), originMs_(loop.now()) {
  // On the virtual clock every run hears the same samples, queued sound included.
  mixer_.setWaitsForQueues(loop.clockKind() == Loop::ClockKind::Virtual);
}

void NullAudioDevice::sync() {
  // Measured from the origin each time, so rounding does not add up over many calls.
  std::int64_t target = msToFrames(loop_.now() - originMs_);
  if (target <= rendered_) return;
  std::int64_t frames = target - rendered_;
  if (capturing_) {
    std::size_t at = captured_.size();
    captured_.resize(at + static_cast<std::size_t>(frames) * kOutputChannels);
    mixer_.render(captured_.data() + at, static_cast<int>(frames));
  } else {
    mixer_.skip(frames);
  }
  rendered_ = target;
}

void NullAudioDevice::startCapture() {
  // Frames already due are skipped before capturing starts.
  sync();
  capturing_ = true;
}

void NullAudioDevice::deliver(const MixCommand& cmd) {
  sync();
  mixer_.apply(cmd);
  applied_ = cmd.seq;
}

}  // namespace lectern::rt
