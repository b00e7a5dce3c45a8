#include "runtime/display/text_editing_scroll.h"

#include <algorithm>

namespace lectern::rt {
namespace {

// Layout positions are sums of fractional line heights; a hair of slack keeps a line that fits
// exactly from being taken as cut.
constexpr double kSlack = 0.01;

double lineTop(const TextLayout& layout, int line) {
  return layout.line(line - 1).top;
}
double lineBottom(const TextLayout& layout, int line) {
  const auto& l = layout.line(line - 1);
  return l.top + l.height;
}

}  // namespace

int maxScrollLine(const TextLayout& layout, double visibleHeight) {
  int count = layout.lineCount();
  if (count <= 1) return 1;
  double bottom = lineBottom(layout, count);
  for (int top = 1; top < count; ++top)
    if (bottom - lineTop(layout, top) <= visibleHeight + kSlack) return top;
  return count;
}

int bottomScrollLine(const TextLayout& layout, double visibleHeight, int top) {
  int count = layout.lineCount();
  if (count == 0) return 1;
  top = std::clamp(top, 1, count);
  double limit = lineTop(layout, top) + visibleHeight + kSlack;
  int bottom = top;
  while (bottom < count && lineBottom(layout, bottom + 1) <= limit) ++bottom;
  return bottom;
}

int topLineShowing(const TextLayout& layout, double visibleHeight, int top, int line) {
  int count = layout.lineCount();
  if (count == 0) return 1;
  line = std::clamp(line, 1, count);
  int maxTop = maxScrollLine(layout, visibleHeight);
  top = std::clamp(top, 1, maxTop);
  if (line < top) return line;
  if (line <= bottomScrollLine(layout, visibleHeight, top)) return top;
  // The smallest top from which the line is still shown.
  int t = top;
  while (t < line && bottomScrollLine(layout, visibleHeight, t) < line) ++t;
  return std::min(t, maxTop);
}

}  // namespace lectern::rt
