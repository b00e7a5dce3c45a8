#pragma once
// The two-file rule of the animation and video pages: a load item "a_b" names a first and a
// second file, a load item without "_" names one file. The names are taken as typed.
#include <optional>
#include <string>
#include <string_view>

namespace lectern::content {

struct TwoFileNames {
  std::string first;
  // Set whenever the load item holds a "_", even when that piece is empty ("a_" gives "").
  std::optional<std::string> second;
};

// Splits at every "_" and keeps the first two pieces; further pieces are dropped.
TwoFileNames splitTwoFiles(std::string_view loadItem);

}  // namespace lectern::content
