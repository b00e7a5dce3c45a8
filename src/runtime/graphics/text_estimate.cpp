#include "runtime/graphics/text_estimate.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <map>
#include <tuple>

#include "runtime/graphics/pango_text.h"

namespace lectern::rt {
namespace {

enum : std::uint8_t {
  kKnown = 1,
  kSpace = 2,           // hangs at the end of a line; a break may follow
  kBreakAfter = 4,      // a break may follow (hyphens, tabs)
  kIdeograph = 8,       // a break may come before and after
  kNoBreakBefore = 16,  // closing punctuation, marks, joiners
  kNoBreakAfter = 32,   // opening punctuation, glue
  kLineSeparator = 64,  // a forced line end inside the paragraph
};

std::uint8_t flagsOf(char32_t c) {
  std::uint8_t f = kKnown;
  switch (g_unichar_break_type(c)) {
    case G_UNICODE_BREAK_SPACE:
      f |= kSpace;
      break;
    case G_UNICODE_BREAK_AFTER:
    case G_UNICODE_BREAK_HYPHEN:
    case G_UNICODE_BREAK_ZERO_WIDTH_SPACE:
      f |= kBreakAfter;
      break;
    case G_UNICODE_BREAK_IDEOGRAPHIC:
    case G_UNICODE_BREAK_HANGUL_L_JAMO:
    case G_UNICODE_BREAK_HANGUL_V_JAMO:
    case G_UNICODE_BREAK_HANGUL_T_JAMO:
    case G_UNICODE_BREAK_HANGUL_LV_SYLLABLE:
    case G_UNICODE_BREAK_HANGUL_LVT_SYLLABLE:
    case G_UNICODE_BREAK_EMOJI_BASE:
      f |= kIdeograph;
      break;
    case G_UNICODE_BREAK_CLOSE_PUNCTUATION:
    case G_UNICODE_BREAK_CLOSE_PARENTHESIS:
    case G_UNICODE_BREAK_EXCLAMATION:
    case G_UNICODE_BREAK_NON_STARTER:
    case G_UNICODE_BREAK_INFIX_SEPARATOR:
    case G_UNICODE_BREAK_CONDITIONAL_JAPANESE_STARTER:
    case G_UNICODE_BREAK_COMBINING_MARK:
    case G_UNICODE_BREAK_ZERO_WIDTH_JOINER:
    case G_UNICODE_BREAK_EMOJI_MODIFIER:
      f |= kNoBreakBefore;
      break;
    case G_UNICODE_BREAK_OPEN_PUNCTUATION:
    case G_UNICODE_BREAK_NON_BREAKING_GLUE:
    case G_UNICODE_BREAK_WORD_JOINER:
      f |= kNoBreakAfter;
      break;
    case G_UNICODE_BREAK_MANDATORY:
      f |= kLineSeparator;
      break;
    default:
      break;
  }
  return f;
}

// Characters shown without a glyph of their own, never shaped.
bool unshaped(char32_t c) {
  GUnicodeType t = g_unichar_type(c);
  return c == '\t' || t == G_UNICODE_CONTROL || t == G_UNICODE_FORMAT ||
         t == G_UNICODE_LINE_SEPARATOR || t == G_UNICODE_PARAGRAPH_SEPARATOR ||
         t == G_UNICODE_SURROGATE;
}

// Decodes the code point at p (valid UTF-8) and moves p past it.
char32_t nextChar(const unsigned char*& p) {
  char32_t c = *p++;
  if (c < 0x80) return c;
  if (c < 0xE0) return ((c & 0x1F) << 6) | (*p++ & 0x3F);
  if (c < 0xF0) {
    c = ((c & 0x0F) << 12) | ((p[0] & 0x3F) << 6) | (p[1] & 0x3F);
    p += 2;
    return c;
  }
  c = ((c & 0x07) << 18) | ((p[0] & 0x3F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F);
  p += 3;
  return c;
}

}  // namespace

TextEstimator::TextEstimator(const TextStyle& style) : style_(style), basic_(0x10000) {
  PangoLayout* layout = newStyledLayout(style_);
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  emptyHeight_ = logical.height;
  g_object_unref(layout);
}

std::shared_ptr<TextEstimator> TextEstimator::forStyle(const TextStyle& style) {
  using Key = std::tuple<std::string, double, bool, bool, double>;
  static std::map<Key, std::shared_ptr<TextEstimator>> shared;
  Key key{style.font, style.size, style.bold, style.italic, style.letterSpacing};
  auto& e = shared[key];
  if (!e) {
    TextStyle plain;
    plain.font = style.font;
    plain.size = style.size;
    plain.bold = style.bold;
    plain.italic = style.italic;
    plain.letterSpacing = style.letterSpacing;
    e = std::make_shared<TextEstimator>(plain);
  }
  return e;
}

const TextEstimator::Glyph* TextEstimator::find(char32_t c) const {
  if (c < basic_.size()) return basic_[c].flags ? &basic_[c] : nullptr;
  auto it = others_.find(c);
  return it == others_.end() ? nullptr : &it->second;
}

TextEstimator::Glyph& TextEstimator::slot(char32_t c) {
  return c < basic_.size() ? basic_[c] : others_[c];
}

void TextEstimator::learn(std::string_view utf8) {
  // Every new character once, each after a space so that no pair of them is kerned.
  std::string batch;
  bool newSpace = false;
  const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
  const auto* end = p + utf8.size();
  while (p < end) {
    char32_t c = nextChar(p);
    if (find(c)) continue;
    Glyph& g = slot(c);
    g.flags = flagsOf(c);
    if (unshaped(c)) continue;
    if (c == ' ') {
      newSpace = true;  // measured as the batch's own separators
      continue;
    }
    char buf[6];
    int n = g_unichar_to_utf8(static_cast<gunichar>(c), buf);
    batch += ' ';
    batch.append(buf, static_cast<std::size_t>(n));
  }
  if (newSpace && batch.empty()) batch.push_back(' ');
  if (batch.empty()) return;

  PangoLayout* layout = newStyledLayout(style_);
  pango_layout_set_single_paragraph_mode(layout, TRUE);
  pango_layout_set_text(layout, batch.data(), static_cast<int>(batch.size()));
  PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
  for (GSList* r = line ? line->runs : nullptr; r; r = r->next) {
    auto* run = static_cast<PangoGlyphItem*>(r->data);
    PangoRectangle logical;
    pango_glyph_string_extents(run->glyphs, run->item->analysis.font, nullptr, &logical);
    for (int i = 0; i < run->glyphs->num_glyphs; ++i) {
      const char* at = batch.data() + run->item->offset + run->glyphs->log_clusters[i];
      char32_t c = g_utf8_get_char(at);
      if (c == ' ' && !newSpace) continue;
      if (c == ' ') newSpace = false;  // the first separator gives the space its measure
      Glyph& g = slot(c);
      g.advance += run->glyphs->glyphs[i].geometry.width;
      g.height = std::max(g.height, logical.height);
    }
  }
  g_object_unref(layout);
  // A tab moves to the next stop, eight spaces apart: counted as eight spaces.
  if (const Glyph* space = find(' '); space && find('\t')) slot('\t').advance = 8 * space->advance;
}

ParagraphEstimate TextEstimator::estimate(std::string_view utf8, int wrapWidth) const {
  ParagraphEstimate out;
  const bool wrap = wrapWidth >= 0;
  const std::int64_t limit = std::max(wrapWidth, 1);
  std::int64_t line = 0;    // width of the present line, its trailing spaces left out
  std::int64_t spaces = 0;  // trailing spaces after it
  std::int64_t word = 0;    // what has come since the last break opportunity
  std::int64_t widest = 0;
  int tallest = 0;
  std::uint8_t prev = 0;

  auto endLine = [&] {
    widest = std::max(widest, line);
    ++out.lines;
    line = spaces = 0;
  };
  auto placeWord = [&] {
    if (word == 0) return;
    if (wrap && line > 0 && line + spaces + word > limit) {
      endLine();
    } else {
      line += spaces;
      spaces = 0;
    }
    if (wrap && line == 0 && word > limit) {
      // Too wide for a line of its own: broken between characters.
      out.lines += static_cast<int>((word - 1) / limit);
      widest = limit;
      word = (word - 1) % limit + 1;
    }
    line += word;
    word = 0;
  };

  const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
  const auto* end = p + utf8.size();
  while (p < end) {
    const Glyph* g = find(nextChar(p));
    if (!g) continue;
    tallest = std::max(tallest, g->height);
    if (g->flags & kLineSeparator) {
      placeWord();
      endLine();
      prev = 0;
      continue;
    }
    if (g->flags & kSpace) {
      placeWord();
      spaces += g->advance;
      prev = g->flags;
      continue;
    }
    bool breakBefore = prev && !(g->flags & kNoBreakBefore) && !(prev & kNoBreakAfter) &&
                       ((prev & (kSpace | kBreakAfter | kIdeograph)) || (g->flags & kIdeograph));
    if (breakBefore) placeWord();
    word += g->advance;
    prev = g->flags;
  }
  placeWord();
  widest = std::max(widest, line + spaces);
  out.width = static_cast<int>(std::min<std::int64_t>(widest, 1 << 30));
  out.lineHeight = tallest > 0 ? tallest : emptyHeight_;
  return out;
}

}  // namespace lectern::rt
