/*
 * Numbers each mixer command and keeps what a voice was playing until the mixer reports having
 * applied the command that replaced or stopped it.
 */
#include "runtime/media/audio_device.h"

#include <algorithm>

namespace lectern::rt {

void AudioDevice::submit(MixCommand cmd, std::shared_ptr<const void> playing) {
  using Kind = MixCommand::Kind;
  cmd.seq = ++seq_;
  if (cmd.kind == Kind::StopAll) {
    for (int v = 0; v < Mixer::kVoices; ++v) retire(v, cmd.seq);
  } else if (cmd.voice >= 0 && cmd.voice < Mixer::kVoices) {
    if (cmd.kind == Kind::Start || cmd.kind == Kind::Stop) retire(cmd.voice, cmd.seq);
    if (cmd.kind == Kind::Start) held_[static_cast<std::size_t>(cmd.voice)] = std::move(playing);
  }
  deliver(cmd);
  std::uint64_t applied = appliedSeq();
  // With applied at 7, entries stamped 5 and 7 go, while one stamped 8 waits for a later submit()
  // or releaseAll().
  std::erase_if(retired_, [applied](const auto& r) { return r.first <= applied; });
}

void AudioDevice::retire(int voice, std::uint64_t seq) {
  auto& held = held_[static_cast<std::size_t>(voice)];
  if (held) retired_.emplace_back(seq, std::move(held));
  held.reset();
}

void AudioDevice::releaseAll() {
  for (auto& h : held_) h.reset();
  retired_.clear();
}

}  // namespace lectern::rt
