/*
 * Converts line counts and scroll positions to thumb sizes and places, and back.
 */
#include "whiteboard/scroll_geometry.h"

#include <algorithm>
#include <cmath>

namespace lectern::whiteboard {

double thumbLength(int lineCount) {
  return static_cast<double>(kShownLines) / std::max(lineCount, 1) * kTrackLength;
}

double thumbY(int scroll, int maxScroll, double length) {
  // Also avoids dividing by zero below.
  if (maxScroll <= 1) return kTrackTop;
  return kTrackTop + (kTrackLength - length) * (scroll - 1) / (maxScroll - 1);
}

int scrollForThumb(double y, int maxScroll, double length) {
  double room = kTrackLength - length;
  if (room <= 0) return 1;  // the thumb fills the track: nothing to scroll
  // With length 200, maxScroll 19 and y 122 this is 18 x 100 / 200 + 1 = 10, and thumbY(10, 19,
  // 200) gives 122 again.
  double exact = (maxScroll - 1) * (y - kTrackTop) / room + 1;
  return static_cast<int>(std::floor(exact + 0.5));
}

}  // namespace lectern::whiteboard
