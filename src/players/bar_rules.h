#pragma once
// The arithmetic of the page control bar, shared by the players: the knob ranges, the frame the
// progress fill shows, the volume knob of the pop-up, the seek fraction and the frame it names,
// and the animation's fit and full-screen factors.
#include <cstdint>

namespace lectern::players {

// Volume knob positions in its pop-up's coordinates, growing downwards.
inline constexpr int kVolumeMax = -100;  // full volume
inline constexpr int kVolumeMin = -28;   // silence

// A knob's range on one bar, in whole units.
struct KnobRange {
  std::int32_t min = 0;
  std::int32_t max = 0;
};

// min is the knob's placed x and max = min + the fill's width - `shortBy` (10 on the page bar,
// 0 on the full-screen bar), each cut toward zero.
KnobRange knobRange(double knobX, double fillWidth, double shortBy);

// The fraction of the bar a position x stands for (below 0 or above 1 beyond its ends).
double barFraction(const KnobRange& range, double x);
// The knob's x for a played fraction.
double knobX(const KnobRange& range, double fraction);

// The frame the fill shows for a played fraction: int(frames * p) + 1.
int fillFrame(double fillFrames, double fraction);

// The volume knob's y for a volume: -28 - 72 * volume.
double volumeKnobY(double volume);
// A pointer y relative to the pop-up, cut toward zero and held within -100 .. -28.
int volumeKnobFromPointer(double y);
// The volume for a knob y: (y + 28) / -72.
double volumeOfKnob(int knobY);

// The frame a seek fraction names over frames [first, last] (the whole movie: first 0, last the
// frame count): int(f * (last - first) + first), held within first .. last and at least 1.
int seekTarget(double fraction, int first, int last);

struct Factors {
  double x = 1;
  double y = 1;
};

// The full-screen place of a maximised movie of nominal size w x h in the 800 x 600 screen:
// stretched, or, over the backdrop, uniform and centred.
struct FullScreen {
  Factors scale;
  double x = 0;
  double y = 0;
};
FullScreen fixedScreenFit(double movieWidth, double movieHeight, bool uniform);

}  // namespace lectern::players
