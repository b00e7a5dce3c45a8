/*
 * Turns the names of palette boxes into colours and picture frames, and a slider knob's position
 * into a stroke width. Names are cut at underscores; the index part goes through a strict decimal
 * reader and then the range check of the table lookup. Everything here works from its arguments
 * and a constant table, so calls may come in any order.
 */
#include "drawing/board/palette.h"

#include <array>
#include <cmath>
#include <string>

#include "runtime/core/format.h"

namespace lectern::drawing::board {

namespace {

// Index 0 stands for the empty entry and is never read as a colour.
constexpr std::array<std::uint32_t, kPaletteEntries> kColors = {
    0x000000, 0x804040, 0xFF0000, 0xFF8080, 0xFF8040, 0xFFFF00, 0xFFFF80,
    0x00FF00, 0x80FF00, 0x80FF80, 0x008080, 0x008740, 0x00FF80, 0x004080,
    0x00FFFF, 0x80FFFF, 0x8080FF, 0x0080C0, 0x0080FF, 0x800040, 0x8080C0,
    0xFF80C0, 0xFF0080, 0xFF00FF, 0xFF80FF, 0x0A0A0A, 0xFFFFFF, 0x8000FF};

// The index written in plain decimal, or -1.
int plainIndex(std::string_view text) {
  // Two digits cover the whole table; "0" and "05" both end here because of the leading zero.
  if (text.empty() || text.size() > 2 || text.front() == '0') return -1;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

std::optional<std::uint32_t> paletteColor(int index) {
  if (index < 1 || index >= kPaletteEntries) return std::nullopt;
  return kColors[static_cast<std::size_t>(index)];
}

std::optional<std::uint32_t> colorOfBoxName(std::string_view name) {
  const std::size_t cut = name.find('_');
  // Without an underscore the whole name is compared, so a bare "cBox" passes and ends as black.
  if (name.substr(0, cut) != "cBox") return std::nullopt;
  std::string_view index;
  if (cut != std::string_view::npos) {
    index = name.substr(cut + 1);
    index = index.substr(0, index.find('_'));
  }
  // An index past the table falls back too: "cBox_99" reads as 99, gets no entry and gives black.
  return paletteColor(plainIndex(index)).value_or(0x000000);
}

int pictureFrameOfBoxName(std::string_view name) {
  // Each round drops one leading part, so "cBox_5_a_7" is down to "7" after three.
  for (int part = 0; part < 3; ++part) {
    const std::size_t cut = name.find('_');
    if (cut == std::string_view::npos) return 0;
    name = name.substr(cut + 1);
  }
  const double value = rt::parseNumber(name.substr(0, name.find('_')));
  return std::isfinite(value) ? static_cast<int>(value) : 0;
}

int brushWidthFor(double knobX) {
  // The knob is a double, so the division keeps its fraction: 45.5 is halfway, 3 + 12.5 = 15.5,
  // cut to 15. Positions outside the range are not clamped.
  const double width = 3 + (knobX - kBrushMin) / (kBrushMax - kBrushMin) * 125 * 0.2;
  return static_cast<int>(width);
}

}  // namespace lectern::drawing::board
