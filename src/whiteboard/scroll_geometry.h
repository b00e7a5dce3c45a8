#pragma once
// The scroll bar's arithmetic: a 400-unit track from y 22, a thumb whose length is to the
// track as the 18 shown lines are to the whole note, and the mapping between the thumb's
// place and the text area's top line (scroll positions from 1 to the last one).
namespace lectern::whiteboard {

inline constexpr double kTrackTop = 22;
inline constexpr double kTrackLength = 400;
inline constexpr int kShownLines = 18;

// 18 / lines x 400; above the track's length for fewer than 18 lines.
double thumbLength(int lineCount);
// The thumb's top for a scroll position (the track's top when nothing scrolls).
double thumbY(int scroll, int maxScroll, double length);
// The scroll position for a thumb top, to the nearest whole line, halves upwards.
int scrollForThumb(double y, int maxScroll, double length);

}  // namespace lectern::whiteboard
