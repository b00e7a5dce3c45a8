// Sound file bytes, as a module could carry them, through the decoder that modules' sounds go
// through, held to a minute. Any input must end in a sound or in a refusal: no crash, no hang,
// no unbounded memory.
#include <cstddef>
#include <cstdint>
#include <span>

#include "runtime/core/log.h"
#include "runtime/media/sound_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lectern::rt::LogCapture quiet;
  lectern::rt::SoundDecodeReport report;
  auto sound =
      lectern::rt::SoundData::decode(std::as_bytes(std::span(data, size)), "fuzz", 60, &report);
  // A sound kept is whole: its frames are there to be read.
  if (sound && sound->frameCount() > 0) {
    volatile float last = sound->samples()[sound->frameCount() * 2 - 1];
    (void)last;
  }
  return 0;
}
