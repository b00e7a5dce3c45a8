#pragma once
// The palette of the pages that draw on themselves: 27 swatch colours (entry 0 holds none), and
// the colour a released swatch named "cBox_" + index picks.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace lectern::answer_draw {

inline constexpr int kPaletteSize = 28;

const std::array<std::uint32_t, kPaletteSize>& paletteColours();

// The colour of a swatch by its instance name: nothing when the name is no swatch's (its part
// before the first "_" is not "cBox"); black when the index names no colour (0, past the
// palette, not a number).
std::optional<std::uint32_t> swatchColour(std::string_view name);

}  // namespace lectern::answer_draw
