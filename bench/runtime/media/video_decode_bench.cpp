// Decoding costs of a video stream's workers: pictures of a 1280 x 720 file into ARGB32 frames
// (a film plays smoothly while this stays well under its frame time), and opening a file.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "../../../tests/runtime/media/video_sample.h"
#include "runtime/media/video_decoder.h"

namespace lectern::rt {
namespace {

constexpr int kFrames = 36;

// Written once, removed at exit.
struct HdClip {
  std::filesystem::path path = std::filesystem::temp_directory_path() / "lectern-bench-hd.mp4";
  HdClip() {
    testing::SampleVideo sample;
    sample.width = 1280;
    sample.height = 720;
    sample.fps = 25;
    sample.frames = kFrames;
    sample.keyEvery = 12;
    sample.sound = false;
    testing::writeSampleVideo(path, sample);
  }
  ~HdClip() {
    std::error_code ec;
    std::filesystem::remove(path, ec);
  }
};

const std::filesystem::path& hdClip() {
  static const HdClip clip;
  return clip.path;
}

void BM_DecodeHdPictures(benchmark::State& state) {
  const auto& path = hdClip();
  for (auto _ : state) {
    VideoDecoder decoder(path);
    decoder.openResult(true);
    // Takes each frame as it comes, as the loop would on the virtual clock.
    for (int i = 0; i < kFrames; ++i) {
      auto pick = decoder.take(i / 25.0, false, true);
      benchmark::DoNotOptimize(pick.frame);
    }
  }
  state.SetItemsProcessed(state.iterations() * kFrames);
}
// The work happens on the worker threads: wall time is what counts.
BENCHMARK(BM_DecodeHdPictures)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenHdFile(benchmark::State& state) {
  const auto& path = hdClip();
  for (auto _ : state) {
    VideoDecoder decoder(path);
    benchmark::DoNotOptimize(decoder.openResult(true));
  }
}
BENCHMARK(BM_OpenHdFile)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace lectern::rt
