/*
 * Converts between pointer positions, played fractions, clip frames and volumes with pure
 * functions that keep no state.
 */
#include "players/bar_rules.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/format.h"

namespace lectern::players {

KnobRange knobRange(double knobX, double fillWidth, double shortBy) {
  const std::int32_t min = rt::toInt(knobX);
  // max builds on the cut min: knob 100.7, width 200, shortBy 10 give 100 and 290.
  return {min, rt::toInt(min + fillWidth - shortBy)};
}

double barFraction(const KnobRange& range, double x) {
  // Equal ends give a non-finite result, which fillFrame and seekTarget take as 0.
  return (x - range.min) / (static_cast<double>(range.max) - range.min);
}

double knobX(const KnobRange& range, double fraction) {
  return range.min + (static_cast<double>(range.max) - range.min) * fraction;
}

int fillFrame(double fillFrames, double fraction) {
  // A fraction outside 0 .. 1 (a seek beyond the bar) still names a frame the clip holds to.
  const double p = std::isfinite(fraction) ? std::clamp(fraction, -1.0, 2.0) : 0.0;
  return rt::toInt(fillFrames * p) + 1;
}

double volumeKnobY(double volume) {
  return volume * (kVolumeMax - kVolumeMin) + kVolumeMin;
}

int volumeKnobFromPointer(double y) {
  const double held = std::isfinite(y) ? std::clamp(y, -1.0e6, 1.0e6) : 0.0;
  // y grows downwards, so full volume is the lower bound; -64 stands for volume 0.5.
  return std::clamp(rt::toInt(held), kVolumeMax, kVolumeMin);
}

double volumeOfKnob(int knobY) {
  return static_cast<double>(knobY - kVolumeMin) / (kVolumeMax - kVolumeMin);
}

int seekTarget(double fraction, int first, int last) {
  const double f = std::isfinite(fraction) ? std::clamp(fraction, -1.0, 2.0) : 0.0;
  const int target = rt::toInt(f * (last - first) + first);
  // Needs first <= last. Over 0 .. 200, fraction 0 names frame 0, raised to 1.
  return std::max(1, std::clamp(target, first, last));
}

FullScreen fixedScreenFit(double movieWidth, double movieHeight, bool uniform) {
  // A uniform 400 x 400 movie gets min(2, 1.5) = 1.5 and x = 100, y = 0.
  Factors f{800 / movieWidth, 600 / movieHeight};
  if (uniform) f.x = f.y = std::min(f.x, f.y);
  return {f, (800 - movieWidth * f.x) / 2, (600 - movieHeight * f.y) / 2};
}

}  // namespace lectern::players
