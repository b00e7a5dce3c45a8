#pragma once
// The arithmetic of the placed music clip's bar: the knob's range on the time bar (real x, not
// cut to whole units), the fraction a pointer x stands for, the frames the fill and the music
// show for a fraction; its volume pop-up is the page control bar's (y -100 full volume, -28
// silence).
#include "players/bar_rules.h"

namespace lectern::players::placed_music {

// The volume pop-up is the page control bar's.
using players::kVolumeMax;
using players::kVolumeMin;
using players::volumeKnobFromPointer;
using players::volumeKnobY;
using players::volumeOfKnob;

struct TimeBar {
  double min = 0;  // the knob's placed x
  double max = 0;  // min + the fill's width - 10

  static TimeBar of(double knobX, double fillWidth) { return {knobX, knobX + fillWidth - 10}; }
  // Not held to 0..1: a pointer beyond either end gives a fraction beyond it.
  double fraction(double x) const { return (x - min) / (max - min); }
  double knobX(double fraction) const { return min + (max - min) * fraction; }
};

// int(frames * p) + 1.
int fillFrame(int fillFrames, double fraction);
// int(p * frames): the frame a seek sends the music to (below 1 shows frame 1).
int seekFrame(double fraction, int musicFrames);

}  // namespace lectern::players::placed_music
