#pragma once
// Filters that a display object can carry; the renderer applies them in list order.
#include <cstdint>
#include <variant>
#include <vector>

namespace lectern::rt {

struct DropShadowFilter {
  double distance = 4;
  double angle = 45;  // degrees
  std::uint32_t color = 0x000000;
  double alpha = 1;
  double blurX = 4, blurY = 4;
  double strength = 1;
  int quality = 1;
  bool inner = false;
  bool knockout = false;
  bool hideObject = false;
  bool operator==(const DropShadowFilter&) const = default;
};

using Filter = std::variant<DropShadowFilter>;
using FilterList = std::vector<Filter>;

}  // namespace lectern::rt
