#pragma once
// What one module's media may cost once decoded (the numbers are in core/cost_limits.h), kept
// while the module's media are decoded in turn. A picture or sound past a limit refuses the
// module: the reason comes back as one line.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "runtime/core/cost_limits.h"

namespace lectern::rt {

class SvgPicture;
struct SvgCost;

class MediaBudget {
 public:
  explicit MediaBudget(const CostLimits& limits = costLimits()) : limits_(limits) {}

  // Before a picture is decoded: the size a raster header declares, against the caps of one
  // picture and what is left of the module's. Passing pictures are counted.
  std::optional<std::string> rasterRefusal(std::span<const std::uint8_t> bytes);
  // Before an SVG is parsed for drawing: what its markup says it costs (filters, drawing work,
  // what it embeds). Passing embedded pictures are counted.
  std::optional<std::string> vectorRefusal(const SvgCost& cost);
  // After it is parsed: its size decides the rasters drawn of it.
  std::optional<std::string> vectorSizeRefusal(const SvgPicture& picture) const;
  const CostLimits& limits() const { return limits_; }

  // How long the next sound may be, and the refusal of one that was too long.
  double soundAllowance() const;
  std::string soundRefusal(double allowance) const;
  void soundDecoded(double seconds) { soundSeconds_ += seconds; }

 private:
  // Counts the picture into `used` when it passes.
  std::optional<std::string> pixelRefusal(std::uint32_t width, std::uint32_t height,
                                          const std::string& what, std::uint64_t& used) const;

  CostLimits limits_;
  std::uint64_t pixels_ = 0;
  double soundSeconds_ = 0;
};

}  // namespace lectern::rt
