/*
 * Keeps the fixed colour table and turns a swatch's instance name into one of its entries.
 */
#include "answer_draw/palette.h"

#include <charconv>

namespace lectern::answer_draw {

const std::array<std::uint32_t, kPaletteSize>& paletteColours() {
  // Built on the first call and shared afterwards, so the returned reference stays valid.
  static const std::array<std::uint32_t, kPaletteSize> colours = {
      0,        0x804040, 0xFF0000, 0xFF8080, 0xFF8040, 0xFFFF00, 0xFFFF80,
      0x00FF00, 0x80FF00, 0x80FF80, 0x008080, 0x00FF40, 0x00FF80, 0x004080,
      0x00FFFF, 0x80FFFF, 0x8080FF, 0x0080C0, 0x0080FF, 0x800040, 0x8080C0,
      0xFF80C0, 0xFF0080, 0xFF00FF, 0xFF80FF, 0x0A0A0A, 0xFFFFFF, 0x8000FF};
  return colours;
}

std::optional<std::uint32_t> swatchColour(std::string_view name) {
  const auto cut = name.find('_');
  if (cut == std::string_view::npos || name.substr(0, cut) != "cBox") return std::nullopt;
  std::string_view index = name.substr(cut + 1);
  // Drops a further "_" part: "cBox_5_x" leaves "5", which picks 0xFFFF00.
  index = index.substr(0, index.find('_'));
  int value = 0;
  const auto [end, ec] = std::from_chars(index.data(), index.data() + index.size(), value);
  // The number must fill the whole part, so "5a" and an empty index give black.
  if (ec != std::errc() || end != index.data() + index.size() || value < 1 || value >= kPaletteSize)
    return 0x000000;
  return paletteColours()[static_cast<std::size_t>(value)];
}

}  // namespace lectern::answer_draw
