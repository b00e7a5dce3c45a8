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

// The searches below start from the line that the heights point to and step from there to the
// exact answer, so that a long text is never walked line by line.

}  // namespace

int maxScrollLine(const TextLayout& layout, double visibleHeight) {
  // The first top from which the last line is shown.
  auto fits = [&](int top) {
    return layout.height() - lineTop(layout, top) <= visibleHeight + kSlack;
  };
  int top = layout.lineAtY(layout.height() - visibleHeight - kSlack) + 1;
  while (top > 1 && fits(top - 1)) --top;
  while (top < layout.lineCount() && !fits(top)) ++top;
  return std::clamp(top, 1, std::max(1, layout.lineCount()));
}

int bottomScrollLine(const TextLayout& layout, double visibleHeight, int top) {
  int count = layout.lineCount();
  if (count == 0) return 1;
  top = std::clamp(top, 1, count);
  double limit = lineTop(layout, top) + visibleHeight + kSlack;
  int bottom = std::max(top, layout.lineAtY(limit) + 1);
  while (bottom > top && lineBottom(layout, bottom) > limit) --bottom;
  while (bottom < layout.lineCount() && lineBottom(layout, bottom + 1) <= limit) ++bottom;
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
  auto shows = [&](int t) { return bottomScrollLine(layout, visibleHeight, t) >= line; };
  double reach = lineBottom(layout, line) - visibleHeight - kSlack;
  int t = std::clamp(layout.lineAtY(reach) + 1, top, line);
  while (t > top && shows(t - 1)) --t;
  while (t < line && !shows(t)) ++t;
  return std::min(t, maxTop);
}

}  // namespace lectern::rt
