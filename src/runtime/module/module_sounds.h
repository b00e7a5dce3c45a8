#pragma once
// How a module's sounds are decoded. The runtime's module layer does not depend on the media
// layer: the program installs the media layer's decoder here once at start. Without one, sound
// symbols still exist (the library knows their names and kind) but carry no data, and timeline
// sounds stay silent.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace lectern::rt {

class SoundData;

// Null when the bytes are not a sound (the module then fails to load).
using ModuleSoundDecoder = std::function<std::shared_ptr<const SoundData>(
    std::span<const std::uint8_t> bytes, const std::string& path)>;

void setModuleSoundDecoder(ModuleSoundDecoder decoder);
const ModuleSoundDecoder& moduleSoundDecoder();

}  // namespace lectern::rt
