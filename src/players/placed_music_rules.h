#pragma once
// The arithmetic of the placed music clip's bar: the knob's range on the time bar (real x, not
// cut to whole units), the fraction a pointer x stands for, the frames the fill and the music
// show for a fraction, and the pop-up's volume knob (y -100 full volume, -28 silence).
namespace lectern::players::placed_music {

inline constexpr int kVolumeMax = -100;
inline constexpr int kVolumeMin = -28;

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

// -28 - 72 * volume.
double volumeKnobY(double volume);
// A pointer y relative to the pop-up, cut toward zero and held within -100 .. -28.
int volumeKnobFromPointer(double y);
// (y + 28) / -72.
double volumeOfKnob(int knobY);

}  // namespace lectern::players::placed_music
