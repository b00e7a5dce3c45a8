/*
 * The constructor does the layout work: it sets up a Pango layout, gives it the text, then walks
 * the lines once and stores their measurements beside Pango's line pointers. The other methods
 * answer from these. Both vectors share one line index, which must be in 0..lineCount() - 1 and is
 * not checked.
 */
#include "runtime/graphics/paragraph_layout.h"

#include <pango/pangocairo.h>

#include "runtime/graphics/pango_text.h"

namespace lectern::rt {

ParagraphLayout::ParagraphLayout(std::string_view utf8, const TextStyle& style, double boxWidth,
                                 bool wordWrap, bool multiline) {
  layout_ = newStyledLayout(style);
  pango_layout_set_single_paragraph_mode(layout_, !multiline);
  // Without wrapping, or with a negative width, no width is set and style.align is not passed to
  // Pango here.
  if (wordWrap && boxWidth >= 0) {
    pango_layout_set_width(layout_, toPango(boxWidth));
    pango_layout_set_wrap(layout_, PANGO_WRAP_WORD_CHAR);
    switch (style.align) {
      case TextAlign::Left:
        pango_layout_set_alignment(layout_, PANGO_ALIGN_LEFT);
        break;
      case TextAlign::Center:
        pango_layout_set_alignment(layout_, PANGO_ALIGN_CENTER);
        break;
      case TextAlign::Right:
        pango_layout_set_alignment(layout_, PANGO_ALIGN_RIGHT);
        break;
      case TextAlign::Justify:
        pango_layout_set_justify(layout_, TRUE);
        break;
    }
  }
  pango_layout_set_text(layout_, utf8.data(), static_cast<int>(utf8.size()));

  PangoLayoutIter* it = pango_layout_get_iter(layout_);
  // Pango gives even an empty text one line, so the body can run before the first test and lines_
  // is never empty.
  do {
    PangoRectangle logical;
    pango_layout_iter_get_line_extents(it, nullptr, &logical);
    PangoLayoutLine* l = pango_layout_iter_get_line_readonly(it);
    PangoRectangle own;
    // These extents are relative to the line's own origin, while those above include its place in
    // the layout.
    pango_layout_line_get_extents(l, nullptr, &own);
    Line line;
    line.top = logical.y;
    line.height = logical.height;
    line.baseline = pango_layout_iter_get_baseline(it);
    line.x = logical.x;
    line.width = logical.width;
    line.inkX = own.x;
    line.startByte = l->start_index;
    line.byteLength = l->length;
    lines_.push_back(line);
    // Borrowed from layout_ without taking a reference: changing the layout after this loop would
    // leave the pointers stale.
    pangoLines_.push_back(l);
  } while (pango_layout_iter_next_line(it));
  pango_layout_iter_free(it);

  PangoRectangle logical;
  pango_layout_get_extents(layout_, nullptr, &logical);
  width_ = logical.width;
  height_ = logical.height;
}

ParagraphLayout::~ParagraphLayout() {
  if (layout_) g_object_unref(layout_);
}

int ParagraphLayout::indexOnLine(int index, int x, int& trailing) const {
  int at = 0;
  trailing = 0;
  // Pango expects x from the line's left edge, so the line's place is taken off; an x beyond
  // either end gives the first or last position.
  pango_layout_line_x_to_index(pangoLines_[static_cast<std::size_t>(index)], x - line(index).x, &at,
                               &trailing);
  return at;
}

ParagraphLayout::Cursor ParagraphLayout::cursorAt(int index) const {
  PangoRectangle strong;
  pango_layout_get_cursor_pos(layout_, index, &strong, nullptr);
  Cursor c{strong.x, strong.y, strong.height, 0};
  int xpos = 0;
  pango_layout_index_to_line_x(layout_, index, FALSE, &c.line, &xpos);
  return c;
}

void ParagraphLayout::showLine(cairo_t* cr, int index, double x, double baseline, bool path) const {
  cairo_move_to(cr, x, baseline);
  PangoLayoutLine* l = pangoLines_[static_cast<std::size_t>(index)];
  if (path) {
    pango_cairo_layout_line_path(cr, l);
  } else {
    pango_cairo_show_layout_line(cr, l);
  }
}

}  // namespace lectern::rt
