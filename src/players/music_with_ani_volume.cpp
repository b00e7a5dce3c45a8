/*
 * Converts between the handle's x, the volume and the bar's frame.
 */
#include "players/music_with_ani_volume.h"

#include <algorithm>

#include "runtime/core/format.h"

namespace lectern::players::music_volume {

double handleX(double volume) {
  return kVolumeMin + (kVolumeMax - kVolumeMin) * volume;
}

// The cast keeps the fraction: x 726.5 gives 28/57, about 0.49.
double volumeOfHandle(double x) {
  return rt::toInt(x - kVolumeMin) / static_cast<double>(kVolumeMax - kVolumeMin);
}

int barFrame(int barFrames, double volume) {
  return std::max(1, rt::toInt(barFrames * volume));
}

}  // namespace lectern::players::music_volume
