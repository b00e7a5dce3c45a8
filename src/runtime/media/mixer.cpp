/*
 * Holds a table of voices that commands change and that render() or skip() then moves on by the
 * frames asked for, so a run nobody hears keeps the same positions as one that is heard. A voice
 * that reaches the end of its sound, or finds its queue drained, resets itself to idle.
 */
#include "runtime/media/mixer.h"

#include <algorithm>

#include "runtime/media/sound_data.h"
#include "runtime/media/sound_queue.h"

namespace lectern::rt {
namespace {

// Queued sound is read in blocks of this many frames, on the stack.
constexpr int kQueueBlock = 256;

}  // namespace

void Mixer::apply(const MixCommand& cmd) {
  using Kind = MixCommand::Kind;
  // Handled before the range check because it concerns no single voice, so its voice number does
  // not matter.
  if (cmd.kind == Kind::StopAll) {
    voices_.fill(Voice{});
    return;
  }
  if (cmd.voice < 0 || cmd.voice >= kVoices) return;
  Voice& v = voices_[static_cast<std::size_t>(cmd.voice)];
  switch (cmd.kind) {
    case Kind::Start:
      v.sound = cmd.sound;
      // The sound wins when both are given, since render() looks at the queue first and would
      // otherwise ignore the sound.
      v.queue = cmd.sound ? nullptr : cmd.queue;
      v.cursor = std::max<std::int64_t>(0, cmd.startFrame);
      v.gainLeft = cmd.gainLeft;
      v.gainRight = cmd.gainRight;
      break;
    case Kind::Stop:
      v = Voice{};
      break;
    case Kind::SetGain:
      v.gainLeft = cmd.gainLeft;
      v.gainRight = cmd.gainRight;
      break;
    case Kind::StopAll:
      break;
  }
}

void Mixer::render(float* out, int frames) {
  std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * 2, 0.0f);
  for (Voice& v : voices_) {
    if (v.queue) {
      renderQueue(v, out, frames);
      continue;
    }
    if (!v.sound) continue;
    std::int64_t left = v.sound->frameCount() - v.cursor;
    // With 100 frames left and 256 asked for, n is 100; a start past the end gives 0, and the
    // voice is freed below.
    int n = static_cast<int>(std::clamp<std::int64_t>(left, 0, frames));
    const float* src = v.sound->samples() + v.cursor * 2;
    const float gl = v.gainLeft, gr = v.gainRight;
    for (int i = 0; i < n; ++i) {
      out[2 * i] += src[2 * i] * gl;
      out[2 * i + 1] += src[2 * i + 1] * gr;
    }
    v.cursor += n;
    if (v.cursor >= v.sound->frameCount()) v = Voice{};
  }
  // Clipped after the sum: two voices at 0.8 give 1.6, which becomes 1.
  for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void Mixer::renderQueue(Voice& v, float* out, int frames) {
  float block[kQueueBlock * 2];
  const float gl = v.gainLeft, gr = v.gainRight;
  for (int done = 0; done < frames;) {
    const int want = std::min(kQueueBlock, frames - done);
    const auto got = static_cast<int>(v.queue->pull(block, want, waitsForQueues_));
    float* dst = out + static_cast<std::ptrdiff_t>(done) * 2;
    for (int i = 0; i < got; ++i) {
      dst[2 * i] += block[2 * i] * gl;
      dst[2 * i + 1] += block[2 * i + 1] * gr;
    }
    // A short pull alone may only mean that the decoder is behind, so the voice ends only once the
    // queue is drained.
    if (got < want && v.queue->drained()) {
      v = Voice{};
      return;
    }
    // Moves on by what was wanted, not what came, so missing frames leave a gap in the output.
    done += want;
  }
}

void Mixer::skip(std::int64_t frames) {
  for (Voice& v : voices_) {
    if (v.queue) {
      // Nobody listens, but the decoder's sound still moves on with the clock.
      if (v.queue->pull(nullptr, frames, waitsForQueues_) < frames && v.queue->drained())
        v = Voice{};
      continue;
    }
    if (!v.sound) continue;
    v.cursor += frames;
    if (v.cursor >= v.sound->frameCount()) v = Voice{};
  }
}

bool Mixer::voiceActive(int voice) const {
  return voice >= 0 && voice < kVoices && voices_[static_cast<std::size_t>(voice)].active();
}

int Mixer::activeVoices() const {
  return static_cast<int>(
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active(); }));
}

}  // namespace lectern::rt
