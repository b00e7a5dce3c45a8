/*
 * Turns a fraction of the music into a frame number.
 */
#include "players/placed_music_rules.h"

#include "runtime/core/format.h"

namespace lectern::players::placed_music {

// Fraction 0 gives frame 1.
int fillFrame(int fillFrames, double fraction) {
  return rt::toInt(fillFrames * fraction) + 1;
}

int seekFrame(double fraction, int musicFrames) {
  return rt::toInt(fraction * musicFrames);
}

}  // namespace lectern::players::placed_music
