#pragma once
// A cap on the pixels a module's picture may decode to, read from the file's header before
// decoding: a few hundred bytes of PNG can declare a picture of gigabytes.
#include <cstdint>
#include <span>
#include <string>

namespace lectern::rt {

inline constexpr std::uint32_t kMaxPictureSide = 8192;
inline constexpr std::uint64_t kMaxPicturePixels = std::uint64_t{32} << 20;

// False, with the reason, when a PNG's header declares more than the caps allow. Other kinds,
// and headers too short to tell, pass (the decoder rejects what it cannot read).
bool pictureSizeAllowed(std::span<const std::uint8_t> bytes, const std::string& path,
                        std::string& error);

}  // namespace lectern::rt
