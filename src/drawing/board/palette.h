#pragma once
// The boards' palette and the brush-size scale. The palette has 28 entries: entry 0 holds no
// colour, entries 1 to 27 are 0xRRGGBB colours; a box on the palette board is named "cBox_"
// followed by its entry's index in plain decimal.
#include <cstdint>
#include <optional>
#include <string_view>

namespace lectern::drawing::board {

inline constexpr int kPaletteEntries = 28;
// The colour a board starts with (entry 2).
inline constexpr std::uint32_t kStartColor = 0xFF0000;

// The colour of an entry; nothing for entry 0 and for indexes past the table.
std::optional<std::uint32_t> paletteColor(int index);

// The colour a release on the named object picks: nothing when the name's first part (before
// "_") is not "cBox"; otherwise the entry of the second part when that is an index 1 to 27 in
// plain decimal (no sign, no leading zero), and black for every other second part.
std::optional<std::uint32_t> colorOfBoxName(std::string_view name);

// The colouring board's picture frame of a box: the name's fourth "_"-part as a whole number,
// 0 when it is missing or not a number.
int pictureFrameOfBoxName(std::string_view name);

// The knob positions that stand for the ends of the width scale.
inline constexpr int kBrushMin = 1;
inline constexpr int kBrushMax = 90;
// The stroke width a knob at x gives: 3 to 28 over the knob's drag range, cut toward zero.
int brushWidthFor(double knobX);

}  // namespace lectern::drawing::board
