// Video file bytes, as a book's folder could hold them, through the video decoder: opened, a
// few pictures and some sound taken from the start, then a seek into the middle and a few more.
// Any input must end in pictures and sound or in a refusal: no crash, no hang, no unbounded
// memory, and never a socket.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/core/log.h"
#include "runtime/media/sound_queue.h"
#include "runtime/media/video_decoder.h"

namespace {

// The decoder reads a file: each input is written to this one, the process's own.
const std::filesystem::path& inputFile() {
  static const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                            ("fuzz_video_" + std::to_string(::getpid()) + ".mp4");
  return file;
}

bool writeInput(const std::uint8_t* data, std::size_t size) {
  std::FILE* f = std::fopen(inputFile().c_str(), "wb");
  if (!f) return false;
  const bool whole = std::fwrite(data, 1, size, f) == size;
  return std::fclose(f) == 0 && whole;
}

// Takes up to `count` pictures from `from` on, as a stream playing there would.
void takePictures(lectern::rt::VideoDecoder& decoder, double from, int count) {
  double t = from;
  for (int i = 0; i < count; ++i) {
    auto pick = decoder.take(t, i == 0, true);
    if (!pick.failure.empty() || pick.undecodable || (pick.end && !pick.frame)) return;
    t += 0.04;
  }
}

// Hears up to a second of the sound from `from` on.
void takeSound(lectern::rt::VideoDecoder& decoder, double from) {
  auto queue = decoder.soundFrom(from);
  std::vector<float> out(4410 * 2);
  for (int i = 0; i < 10 && !queue->drained(); ++i) queue->pull(out.data(), 4410, true);
  decoder.stopSound();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lectern::rt::LogCapture quiet;
  if (!writeInput(data, size)) return 0;
  {
    lectern::rt::VideoDecoder decoder(inputFile());
    auto opened = decoder.openResult(true);
    if (opened && opened->kind == lectern::rt::VideoOpenResult::Kind::Opened) {
      if (opened->hasSound) takeSound(decoder, 0);
      takePictures(decoder, 0, 12);
      const double middle = opened->metadata.duration().value_or(1) / 2;
      decoder.seek(middle);
      takePictures(decoder, middle, 4);
      if (opened->hasSound) takeSound(decoder, middle);
    }
  }
  std::filesystem::remove(inputFile());
  return 0;
}
