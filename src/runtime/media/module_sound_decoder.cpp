/*
 * Routes module sounds through SoundData::decode and passes on the decoded length and the too-long
 * flag, which tell a sound refused for length from other failures.
 */
#include "runtime/media/module_sound_decoder.h"

#include "runtime/media/sound_data.h"
#include "runtime/module/module_sounds.h"

namespace lectern::rt {

void installModuleSoundDecoder() {
  setModuleSoundDecoder(
      [](std::span<const std::uint8_t> bytes, const std::string& path, double maxSeconds) {
        SoundDecodeReport report;
        auto sound = SoundData::decode(std::as_bytes(bytes), path, maxSeconds, &report);
        return DecodedModuleSound{std::move(sound), report.seconds, report.tooLong};
      });
}

}  // namespace lectern::rt
