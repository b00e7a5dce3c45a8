#pragma once
// Vertical scrolling of a laid-out text by whole lines: which lines fit in a box of a given
// inner height, and which top line keeps a given line in view. Lines are numbered from 1.
#include "runtime/graphics/text_layout.h"

namespace lectern::rt {

// The largest top line: the one at which the last line stands at the bottom (1 when all fit).
int maxScrollLine(const TextLayout& layout, double visibleHeight);
// The last line wholly shown with `top` at the top (at least `top` itself).
int bottomScrollLine(const TextLayout& layout, double visibleHeight, int top);
// The top line nearest to `top` that shows `line` whole (or at the top, when it cannot).
int topLineShowing(const TextLayout& layout, double visibleHeight, int top, int line);

}  // namespace lectern::rt
