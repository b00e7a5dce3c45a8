#pragma once
// How a module's sounds are decoded. The runtime's module layer does not depend on the media
// layer: the program installs the media layer's decoder here once at start
// (installModuleSoundDecoder() in media/module_sound_decoder.h). Without one, sound symbols
// still exist (the library knows their names and kind) but carry no data, and timeline sounds
// stay silent.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace lectern::rt {

class SoundData;

struct DecodedModuleSound {
  std::shared_ptr<const SoundData> sound;  // null: not a sound, or refused as too long
  double seconds = 0;                      // how much was decoded (also of a refused sound)
  bool tooLong = false;                    // refused: it would pass `maxSeconds`
};

// Decodes no more than `maxSeconds` of the sound: a longer one is refused once that much has
// been decoded (or at once when its header says so).
using ModuleSoundDecoder = std::function<DecodedModuleSound(
    std::span<const std::uint8_t> bytes, const std::string& path, double maxSeconds)>;

void setModuleSoundDecoder(ModuleSoundDecoder decoder);
const ModuleSoundDecoder& moduleSoundDecoder();

}  // namespace lectern::rt
