#pragma once
// Strict readers for the attribute values of module.xml. Each gives nothing on a malformed
// value, so that the caller can name the attribute in its message. Numbers must be finite.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/module/module_desc.h"

namespace lectern::rt::module {

std::optional<double> parseNumber(std::string_view s);
// The shortest text that reads back as `v` ("0.5", "12", "1e+30").
std::string formatNumber(double v);
std::optional<int> parseInt(std::string_view s);
// Numbers separated by blanks and/or commas ("1 50 100", "0,0,10,10"); empty text gives none.
std::optional<std::vector<double>> parseNumbers(std::string_view s);
std::optional<bool> parseBool(std::string_view s);  // "true" or "false"
// "#rgb", "#rrggbb" or "#rrggbbaa".
std::optional<Rgb> parseColor(std::string_view s);

struct FrameSpan {
  int first = 1;
  int last = kToEnd;
};
// "5" (one frame), "5-12" (inclusive) or "5-" (to the end); frames count from 1.
std::optional<FrameSpan> parseSpan(std::string_view s);

}  // namespace lectern::rt::module
