/*
 * Weighs a module's pictures, SVG drawings and sounds against its limits and words the refusal
 * when one costs too much. Raster pictures and those embedded in an SVG go through one pixel
 * check, which adds what passes to a running total, so the answer for a picture depends on those
 * accepted before it. An SVG is weighed by its markup first and by its parsed size later. The
 * allowance for a sound shrinks as soundDecoded() adds up the seconds.
 */
#include "runtime/module/media_budget.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/format.h"
#include "runtime/graphics/svg_cost.h"
#include "runtime/graphics/svg_picture.h"

namespace lectern::rt {
namespace {

std::string count(std::uint64_t n) {
  return std::to_string(n);
}

std::string size(std::uint32_t w, std::uint32_t h) {
  return count(w) + " x " + count(h);
}

}  // namespace

std::optional<std::string> MediaBudget::pixelRefusal(std::uint32_t width, std::uint32_t height,
                                                     const std::string& what,
                                                     std::uint64_t& used) const {
  // Widened before multiplying: 65536 x 65536 would wrap to 0 in 32 bits, but gives 4294967296
  // here.
  const std::uint64_t pixels = std::uint64_t{width} * height;
  if (width > limits_.pictureSide || height > limits_.pictureSide || pixels > limits_.picturePixels)
    return what + size(width, height) + " pixels, more than a picture may have (" +
           count(limits_.pictureSide) + " a side, " + count(limits_.picturePixels) + " in all)";
  // Compared with what is left, not as a sum that could overflow; the min keeps the subtraction
  // from wrapping when `used` is already past the limit. With a limit of 100 and 70 used, 30
  // pixels pass and 31 are refused.
  if (pixels > limits_.modulePixels - std::min(used, limits_.modulePixels))
    return what + size(width, height) + " pixels, which would take the module's pictures past " +
           count(limits_.modulePixels) + " pixels";
  used += pixels;
  return std::nullopt;
}

std::optional<std::string> MediaBudget::rasterRefusal(std::span<const std::uint8_t> bytes) {
  std::uint32_t w = 0, h = 0;
  // A header too short to tell passes: the decoder refuses what it cannot read.
  if (!rasterHeaderSize(bytes, w, h)) return std::nullopt;
  return pixelRefusal(w, h, "", pixels_);
}

std::optional<std::string> MediaBudget::vectorRefusal(const SvgCost& c) {
  if (!c.unknown.empty()) return "what it costs to draw cannot be told: " + c.unknown;
  // The negated <= also refuses a NaN, for which a plain > would be false and let it pass.
  if (!(c.passes <= limits_.svgPasses))
    return "its filters and masks make " + formatNumber(std::ceil(c.passes)) +
           " passes over it, more than " + formatNumber(limits_.svgPasses);
  if (!(c.largestBlur <= limits_.svgBlur))
    return "a blur of " + formatNumber(c.largestBlur) + ", more than " +
           formatNumber(limits_.svgBlur);
  if (!(c.largestMorphology <= limits_.svgMorphology))
    return "a morphology radius of " + formatNumber(c.largestMorphology) + ", more than " +
           formatNumber(limits_.svgMorphology);
  if (c.mostOctaves > limits_.svgOctaves)
    return "a turbulence of " + count(static_cast<std::uint64_t>(c.mostOctaves)) +
           " octaves, more than " + count(static_cast<std::uint64_t>(limits_.svgOctaves));
  if (c.largestKernel > limits_.svgKernelCells)
    return "a convolution kernel of " + count(static_cast<std::uint64_t>(c.largestKernel)) +
           " cells, more than " + count(static_cast<std::uint64_t>(limits_.svgKernelCells));
  if (!(c.elements <= limits_.svgElements))
    return "it draws " + formatNumber(c.elements) + " elements, more than " +
           formatNumber(limits_.svgElements);
  if (!(c.glyphs <= limits_.svgGlyphs))
    return "its texts draw " + formatNumber(c.glyphs) + " characters, more than " +
           formatNumber(limits_.svgGlyphs);
  if (!(c.pathPoints <= limits_.svgPathPoints))
    return "its paths draw " + formatNumber(c.pathPoints) + " points, more than " +
           formatNumber(limits_.svgPathPoints);
  // The pictures it embeds are decoded when it is drawn, and kept with it: counted only when
  // all of them pass.
  std::uint64_t used = pixels_;
  // Each picture that passes leaves less for the next: with 100 pixels left, two of 60 are refused
  // at the second, and pixels_ stays as it was.
  for (const auto& e : c.embedded)
    if (auto why = pixelRefusal(e.width, e.height, "it embeds a picture of ", used)) return why;
  pixels_ = used;
  return std::nullopt;
}

std::optional<std::string> MediaBudget::vectorSizeRefusal(const SvgPicture& picture) const {
  if (!(picture.width() <= limits_.pictureSide && picture.height() <= limits_.pictureSide))
    return formatNumber(picture.width()) + " x " + formatNumber(picture.height()) +
           ", more than a picture may have (" + count(limits_.pictureSide) + " a side)";
  return std::nullopt;
}

double MediaBudget::soundAllowance() const {
  // With caps of 60 a sound and 100 a module, 70 seconds used leave 30, and 110 used leave 0.
  return std::max(0.0, std::min(limits_.soundSeconds, limits_.moduleSoundSeconds - soundSeconds_));
}

std::string MediaBudget::soundRefusal(double allowance) const {
  // An allowance below the cap of one sound means that the module's total cut it short. So
  // `allowance` must be the value soundAllowance() gave for this very sound, before any later one
  // was added.
  if (allowance < limits_.soundSeconds)
    return "it would take the module's sounds past " + formatNumber(limits_.moduleSoundSeconds) +
           " seconds";
  return "longer than " + formatNumber(limits_.soundSeconds) + " seconds";
}

}  // namespace lectern::rt
