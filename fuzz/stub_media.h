#pragma once
// Media for module.xml texts packed by the fuzz targets: every picture a tiny valid one, every
// sound a few milliseconds of silence, so that a text reaches the building and running of its
// objects instead of stopping at media it cannot carry.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lectern::fuzz {

using Bytes = std::vector<std::uint8_t>;

// A 1 x 1 PNG.
inline const Bytes kStubPng = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
    0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
    0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x44, 0x41, 0x54, 0x78,
    0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x00, 0x05, 0x00, 0x01, 0xff, 0x89, 0x99,
    0x3d, 0x1d, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// 80 frames (10 ms) of 8-bit mono silence at 8 kHz.
inline Bytes stubWav() {
  const std::uint32_t frames = 80;
  Bytes b;
  auto text = [&](const char* s) { b.insert(b.end(), s, s + 4); };
  auto le = [&](std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  text("RIFF");
  le(36 + frames, 4);
  text("WAVE");
  text("fmt ");
  le(16, 4);
  le(1, 2);     // PCM
  le(1, 2);     // mono
  le(8000, 4);  // rate
  le(8000, 4);  // bytes a second
  le(1, 2);     // block
  le(8, 2);     // bits
  text("data");
  le(frames, 4);
  b.insert(b.end(), frames, 0x80);
  return b;
}

inline std::optional<Bytes> stubMedia(const std::string& path) {
  auto ends = [&](std::string_view ext) {
    return path.size() >= ext.size() &&
           path.compare(path.size() - ext.size(), ext.size(), ext) == 0;
  };
  if (ends(".png")) return kStubPng;
  if (ends(".svg")) {
    std::string_view svg = "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>";
    return Bytes(svg.begin(), svg.end());
  }
  return stubWav();
}

}  // namespace lectern::fuzz
