/*
 * Reads width and height from a PNG's first 24 bytes and refuses a picture over either cap; other
 * input passes with `error` untouched.
 */
#include "runtime/module/picture_limits.h"

#include <cstring>

namespace lectern::rt {
namespace {
constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::uint32_t bigEndian(const std::uint8_t* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}
}  // namespace

bool pictureSizeAllowed(std::span<const std::uint8_t> bytes, const std::string& path,
                        std::string& error) {
  // Signature, then the IHDR chunk: length, type, width, height.
  if (bytes.size() < 24 || std::memcmp(bytes.data(), kPngSignature, 8) != 0 ||
      std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
    return true;
  const std::uint32_t w = bigEndian(bytes.data() + 16), h = bigEndian(bytes.data() + 20);
  // 8192 x 4096 is exactly at the pixel cap and passes; 8192 x 8192 keeps to the side cap but has
  // twice the pixels allowed.
  if (w > kMaxPictureSide || h > kMaxPictureSide ||
      std::uint64_t{w} * std::uint64_t{h} > kMaxPicturePixels) {
    error = "picture \"" + path + "\" is too large (" + std::to_string(w) + " x " +
            std::to_string(h) + " pixels)";
    return false;
  }
  return true;
}

}  // namespace lectern::rt
