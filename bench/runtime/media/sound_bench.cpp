// Mixing and decoding costs: one second of 32 channels mixed in device-sized blocks, and the
// decode of a 60 s OGG.
#include <benchmark/benchmark.h>

#include <vector>

#include "runtime/core/log.h"
#include "runtime/media/audio_format.h"
#include "runtime/media/mixer.h"
#include "runtime/media/sound_data.h"
#include "sound_encoder.h"

namespace lectern::rt {
namespace {

// Each pass issues a Start for every voice before rendering, so each timed second begins with the
// full set of voices and not with what the last pass left. The start offsets are staggered by 100
// frames (voice 3 starts at frame 300), so voices read different parts of the one shared tone. The
// two-second tone leaves room for that offset beyond the second rendered.
void BM_MixOneSecondOf32Channels(benchmark::State& state) {
  auto tone = bench::sineTone(2.0, 440, 0.3, 2, kSampleRate);
  SoundData sound(std::move(tone.samples), "tone");
  constexpr int kBlock = 1024;  // the SDL device's block
  std::vector<float> out(kBlock * kOutputChannels);
  Mixer mixer;
  for (auto _ : state) {
    for (int v = 0; v < Mixer::kVoices; ++v) {
      MixCommand start;
      start.kind = MixCommand::Kind::Start;
      start.voice = v;
      start.sound = &sound;
      start.startFrame = v * 100;
      start.gainLeft = 0.5f;
      start.gainRight = 0.25f;
      mixer.apply(start);
    }
    // Rendering goes in whole blocks, so the last one may run past kSampleRate.
    for (int done = 0; done < kSampleRate; done += kBlock) mixer.render(out.data(), kBlock);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * kSampleRate);
}
BENCHMARK(BM_MixOneSecondOf32Channels)->Unit(benchmark::kMillisecond);

void BM_Decode60sOgg(benchmark::State& state) {
  // Static, because the library may call this function several times while it settles the
  // iteration count; the minute of sound is then encoded once, outside the timed loop.
  static const std::vector<std::byte> ogg =
      bench::encodeSound(bench::sineTone(60, 440, 0.5, 2, 44100), "libvorbis", "ogg", 96000);
  for (auto _ : state) {
    auto sound = SoundData::decode(ogg, "bench.ogg");
    if (!sound) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(sound);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(ogg.size()));
}
BENCHMARK(BM_Decode60sOgg)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lectern::rt
