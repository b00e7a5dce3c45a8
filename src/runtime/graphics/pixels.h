#pragma once
// Pixel words. Cairo keeps ARGB32 pixels premultiplied in native-endian 32-bit words (alpha in the
// high byte); the public colour values of this runtime are straight (not premultiplied) 0xAARRGGBB.
#include <cstdint>

namespace lectern::rt {

inline std::uint32_t alphaOf(std::uint32_t argb) {
  return argb >> 24;
}
inline std::uint32_t redOf(std::uint32_t argb) {
  return (argb >> 16) & 0xFF;
}
inline std::uint32_t greenOf(std::uint32_t argb) {
  return (argb >> 8) & 0xFF;
}
inline std::uint32_t blueOf(std::uint32_t argb) {
  return argb & 0xFF;
}

inline std::uint32_t packArgb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return (a << 24) | (r << 16) | (g << 8) | b;
}

// Straight 0xAARRGGBB to Cairo's premultiplied word (rounded).
inline std::uint32_t premultiply(std::uint32_t argb) {
  std::uint32_t a = alphaOf(argb);
  if (a == 255) return argb;
  if (a == 0) return 0;
  auto mul = [a](std::uint32_t c) { return (c * a + 127) / 255; };
  return packArgb(a, mul(redOf(argb)), mul(greenOf(argb)), mul(blueOf(argb)));
}

// Cairo's premultiplied word to straight 0xAARRGGBB (rounded; transparent reads as 0).
inline std::uint32_t unpremultiply(std::uint32_t word) {
  std::uint32_t a = alphaOf(word);
  if (a == 255) return word;
  if (a == 0) return 0;
  auto div = [a](std::uint32_t c) {
    std::uint32_t v = (c * 255 + a / 2) / a;
    return v > 255 ? 255u : v;
  };
  return packArgb(a, div(redOf(word)), div(greenOf(word)), div(blueOf(word)));
}

}  // namespace lectern::rt
