#include "players/placed_music_rules.h"

#include <algorithm>

#include "runtime/core/format.h"

namespace lectern::players::placed_music {

int fillFrame(int fillFrames, double fraction) {
  return rt::toInt(fillFrames * fraction) + 1;
}

int seekFrame(double fraction, int musicFrames) {
  return rt::toInt(fraction * musicFrames);
}

double volumeKnobY(double volume) {
  return kVolumeMin - (kVolumeMin - kVolumeMax) * volume;
}

int volumeKnobFromPointer(double y) {
  return std::clamp(rt::toInt(y), kVolumeMax, kVolumeMin);
}

double volumeOfKnob(int knobY) {
  return (knobY - kVolumeMin) / static_cast<double>(kVolumeMax - kVolumeMin);
}

}  // namespace lectern::players::placed_music
