#pragma once
// Installs the media layer's decoder as the one that modules' sounds go through (see
// module/module_sounds.h): FFmpeg, to the mixer's format, held to the length it is given.
namespace lectern::rt {

void installModuleSoundDecoder();

}  // namespace lectern::rt
