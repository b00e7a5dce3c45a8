#include "runtime/graphics/text_layout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <utility>

namespace lectern::rt {
namespace {

// One Pango context for the process: unhinted metrics and subpixel glyph positions, so that
// layouts do not depend on the scale they are drawn at.
PangoContext* sharedContext() {
  static PangoContext* context = [] {
    PangoContext* c = pango_font_map_create_context(pango_cairo_font_map_get_default());
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(c, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(c, FALSE);
    return c;
  }();
  return context;
}

double fromPango(int units) {
  return static_cast<double>(units) / PANGO_SCALE;
}
int toPango(double px) {
  return static_cast<int>(px * PANGO_SCALE + (px < 0 ? -0.5 : 0.5));
}

PangoFontDescription* describe(const TextStyle& style) {
  std::string families = style.font.empty() ? std::string() : style.font + ", ";
  families += kFallbackFonts;
  PangoFontDescription* d = pango_font_description_new();
  pango_font_description_set_family(d, families.c_str());
  pango_font_description_set_absolute_size(d, std::max(style.size, 1.0) * PANGO_SCALE);
  pango_font_description_set_weight(d, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(d, style.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  return d;
}

void setAttributes(PangoLayout* layout, const TextStyle& style) {
  PangoAttrList* attrs = pango_attr_list_new();
  if (style.underline)
    pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
  if (style.letterSpacing != 0) {
    pango_attr_list_insert(attrs, pango_attr_letter_spacing_new(toPango(style.letterSpacing)));
  }
  // The sans-serif fallback chain stays in force for characters the first family lacks.
  pango_attr_list_insert(attrs, pango_attr_fallback_new(TRUE));
  pango_layout_set_attributes(layout, attrs);
  pango_attr_list_unref(attrs);
}

}  // namespace

TextLayout::TextLayout(std::string_view utf8, const TextStyle& style, double boxWidth,
                       bool wordWrap, bool multiline)
    : text_(utf8), align_(style.align), boxWidth_(boxWidth) {
  // Invalid UTF-8 would make Pango complain and drop the text: show it with replacements.
  if (!g_utf8_validate(text_.data(), static_cast<gssize>(text_.size()), nullptr)) {
    gchar* fixed = g_utf8_make_valid(text_.data(), static_cast<gssize>(text_.size()));
    text_ = fixed;
    g_free(fixed);
  }
  layout_ = pango_layout_new(sharedContext());
  PangoFontDescription* desc = describe(style);
  pango_layout_set_font_description(layout_, desc);
  pango_font_description_free(desc);
  setAttributes(layout_, style);
  pango_layout_set_spacing(layout_, toPango(style.leading));
  pango_layout_set_single_paragraph_mode(layout_, !multiline);
  if (wordWrap && boxWidth >= 0) {
    pango_layout_set_width(layout_, toPango(boxWidth));
    pango_layout_set_wrap(layout_, PANGO_WRAP_WORD_CHAR);
    pangoAligns_ = true;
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
  pango_layout_set_text(layout_, text_.data(), static_cast<int>(text_.size()));

  PangoLayoutIter* it = pango_layout_get_iter(layout_);
  do {
    PangoRectangle logical;
    pango_layout_iter_get_line_extents(it, nullptr, &logical);
    PangoLayoutLine* l = pango_layout_iter_get_line_readonly(it);
    Line line;
    line.width = fromPango(logical.width);
    line.left = pangoAligns_ ? fromPango(logical.x) : alignOffset(line.width);
    line.top = fromPango(logical.y);
    line.height = fromPango(logical.height);
    line.baseline = fromPango(pango_layout_iter_get_baseline(it));
    // The line's origin sits its logical box's own offset before where the box starts.
    PangoRectangle own;
    pango_layout_line_get_extents(l, nullptr, &own);
    line.originX = line.left - fromPango(own.x);
    line.startByte = l->start_index;
    line.byteLength = l->length;
    lines_.push_back(line);
  } while (pango_layout_iter_next_line(it));
  pango_layout_iter_free(it);

  PangoRectangle logical;
  pango_layout_get_extents(layout_, nullptr, &logical);
  width_ = fromPango(logical.width);
  height_ = fromPango(logical.height);
}

TextLayout::~TextLayout() {
  if (layout_) g_object_unref(layout_);
}

TextLayout::TextLayout(TextLayout&& o) noexcept
    : text_(std::move(o.text_)),
      layout_(std::exchange(o.layout_, nullptr)),
      align_(o.align_),
      boxWidth_(o.boxWidth_),
      pangoAligns_(o.pangoAligns_),
      width_(o.width_),
      height_(o.height_),
      lines_(std::move(o.lines_)) {}

TextLayout& TextLayout::operator=(TextLayout&& o) noexcept {
  if (this != &o) {
    if (layout_) g_object_unref(layout_);
    text_ = std::move(o.text_);
    layout_ = std::exchange(o.layout_, nullptr);
    align_ = o.align_;
    boxWidth_ = o.boxWidth_;
    pangoAligns_ = o.pangoAligns_;
    width_ = o.width_;
    height_ = o.height_;
    lines_ = std::move(o.lines_);
  }
  return *this;
}

double TextLayout::alignOffset(double lineWidth) const {
  if (boxWidth_ < 0) return 0;
  switch (align_) {
    case TextAlign::Center:
      return (boxWidth_ - lineWidth) / 2;
    case TextAlign::Right:
      return boxWidth_ - lineWidth;
    default:
      return 0;
  }
}

int TextLayout::indexAt(double x, double y) const {
  if (!layout_) return 0;
  // Undo this layout's own alignment shift for the line under y before asking Pango.
  for (const Line& l : lines_) {
    if (y < l.top + l.height || &l == &lines_.back()) {
      if (!pangoAligns_) x -= l.left;
      break;
    }
  }
  int index = 0, trailing = 0;
  pango_layout_xy_to_index(layout_, toPango(x), toPango(y), &index, &trailing);
  const char* p = text_.c_str() + index;
  for (; trailing > 0 && *p; --trailing) p = g_utf8_next_char(p);
  return static_cast<int>(p - text_.c_str());
}

TextLayout::Caret TextLayout::caretAt(int index) const {
  if (!layout_) return {};
  index = std::clamp(index, 0, static_cast<int>(text_.size()));
  PangoRectangle strong;
  pango_layout_get_cursor_pos(layout_, index, &strong, nullptr);
  Caret c{fromPango(strong.x), fromPango(strong.y), fromPango(strong.height)};
  if (!pangoAligns_) {
    int lineNo = 0, xpos = 0;
    pango_layout_index_to_line_x(layout_, index, FALSE, &lineNo, &xpos);
    if (lineNo >= 0 && lineNo < lineCount()) c.x += lines_[static_cast<std::size_t>(lineNo)].left;
  }
  return c;
}

void TextLayout::forEachLine(cairo_t* cr, bool path) const {
  int i = 0;
  for (GSList* l = pango_layout_get_lines_readonly(layout_); l; l = l->next, ++i) {
    const Line& info = lines_[static_cast<std::size_t>(i)];
    auto* line = static_cast<PangoLayoutLine*>(l->data);
    cairo_move_to(cr, info.originX, info.baseline);
    if (path) {
      pango_cairo_layout_line_path(cr, line);
    } else {
      pango_cairo_show_layout_line(cr, line);
    }
  }
}

void TextLayout::draw(cairo_t* cr, const Rgba& color) const {
  if (!layout_ || text_.empty() || color.a <= 0) return;
  cairo_save(cr);
  setSourceColor(cr, color);
  forEachLine(cr, false);
  cairo_restore(cr);
}

void TextLayout::addToPath(cairo_t* cr) const {
  if (!layout_ || text_.empty()) return;
  forEachLine(cr, true);
  cairo_new_sub_path(cr);
}

}  // namespace lectern::rt
