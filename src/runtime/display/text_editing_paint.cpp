// How a text field paints inside its box: the selection behind the text, the text shifted to
// its top line, the composition underlined, and the caret while the field has the focus.
#include <algorithm>

#include "runtime/display/stage.h"
#include "runtime/display/text_field.h"

namespace lectern::rt {
namespace {

constexpr Rgba kSelectionColor{0.70, 0.83, 1.0, 1.0};

// Fills or strokes one band per line between two byte offsets of a layout, on the lines that
// cr's clip lets through.
template <class Band>
void forEachLineBand(cairo_t* cr, const TextLayout& l, int from, int to, Band band) {
  double clipLeft, clipTop, clipRight, clipBottom;
  cairo_clip_extents(cr, &clipLeft, &clipTop, &clipRight, &clipBottom);
  int first = std::max({0, l.lineOfIndex(from) - 1, l.lineAtY(clipTop) - 1});
  int last = std::min({l.lineCount() - 1, l.lineOfIndex(to) + 1, l.lineAtY(clipBottom) + 1});
  for (int i = first; i <= last; ++i) {
    const auto& line = l.line(i);
    int lineStart = line.startByte, lineEnd = line.startByte + line.byteLength;
    if (to < lineStart || from > lineEnd) continue;
    if (from == to && from == lineEnd && i + 1 < l.lineCount()) continue;
    double x0 = from <= lineStart ? line.left : l.caretAt(from).x;
    double x1 = to >= lineEnd ? line.left + line.width : l.caretAt(to).x;
    if (to > lineEnd) x1 += 4;  // the line break itself shows as a little band
    band(std::min(x0, x1), line.top, std::abs(x1 - x0), line.height);
  }
}

}  // namespace

void TextField::drawContent(cairo_t* cr, const Rgba& color) const {
  const TextLayout& shown = layout();
  Stage* s = stage();
  bool focused = editing_ && s && s->focus() == this && s->applicationActive();
  cairo_save(cr);
  cairo_translate(cr, kGutter - scrollH(), kGutter - scrollOffset());

  int begin = selectionBeginIndex(), end = selectionEndIndex();
  if (focused && composition_.empty() && begin != end) {
    setSourceColor(cr, kSelectionColor);
    forEachLineBand(cr, shown, begin, end, [cr](double x, double y, double w, double h) {
      cairo_rectangle(cr, x, y, w, h);
    });
    cairo_fill(cr);
  }

  shown.draw(cr, color);

  if (!composition_.empty()) {
    int to = begin + static_cast<int>(composition_.size());
    setSourceColor(cr, color);
    cairo_set_line_width(cr, 1);
    forEachLineBand(cr, shown, begin, to, [cr](double x, double y, double w, double h) {
      cairo_move_to(cr, x, y + h - 0.5);
      cairo_rel_line_to(cr, w, 0);
    });
    cairo_stroke(cr);
  }

  cairo_restore(cr);
  if (focused) {
    Rect c = caretRect();
    setSourceColor(cr, color);
    cairo_rectangle(cr, c.x, c.y, c.width, c.height);
    cairo_fill(cr);
  }
}

}  // namespace lectern::rt
