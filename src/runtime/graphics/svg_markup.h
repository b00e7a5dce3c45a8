#pragma once
// The markup of an SVG file. librsvg reads gzip-compressed SVG as well and would inflate it
// whole, however far it inflates: here it is inflated in steps and given up at a size, so a
// few kilobytes cannot become gigabytes before anything weighs them.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace lectern::rt {

// The bytes themselves, or inflated when they are gzip-compressed. None, with the reason, when
// the markup passes `maxBytes`, the compressed data is damaged or compressed again.
std::optional<std::vector<std::uint8_t>> svgMarkup(std::span<const std::uint8_t> bytes,
                                                   std::uint64_t maxBytes, std::string& why);

}  // namespace lectern::rt
