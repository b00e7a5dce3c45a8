/*
 * Splits a text into paragraphs, lays them out with Pango and answers where lines, carets and
 * points lie. Line counts and heights of the paragraphs feed two running sums, from which a
 * paragraph's first line and top are read. Short texts are laid out whole by settle() before a
 * query answers; texts above kExactBytes start from TextEstimator's figures, which layOut()
 * replaces with true ones as paragraphs are needed. Const queries therefore change the sums, the
 * cache and the count of estimated paragraphs, so one object must not be queried from two threads
 * at once.
 */
#include "runtime/graphics/text_layout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <utility>

#include "runtime/graphics/pango_text.h"
#include "runtime/graphics/paragraph_layout.h"
#include "runtime/graphics/text_estimate.h"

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

PangoFontDescription* describe(const TextStyle& style) {
  std::string families = style.font.empty() ? std::string() : style.font + ", ";
  families += kFallbackFonts;
  PangoFontDescription* d = pango_font_description_new();
  pango_font_description_set_family(d, families.c_str());
  // An absolute size is in pixels, not points, so the context's resolution does not alter it.
  // Sizes below 1 are raised to 1.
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

// Paragraph layouts kept at most, and the text they may hold together (the most recent one is
// kept whatever its size).
constexpr std::size_t kCachedParagraphs = 256;
constexpr std::size_t kCachedBytes = 512 * 1024;

// Positions in a long text pass what an int holds in Pango units (2 million pixels).
double fromPangoTotal(std::int64_t units) {
  return static_cast<double>(units) / PANGO_SCALE;
}
std::int64_t toPangoTotal(double px) {
  // The bounds stay inside what 64 bits hold, as converting a larger double would be undefined.
  // Adding half a unit away from zero makes the cast, which truncates, round to the nearest.
  double units = std::clamp(px * PANGO_SCALE, -4e18, 4e18);
  return static_cast<std::int64_t>(units + (units < 0 ? -0.5 : 0.5));
}

// Invalid UTF-8 would make Pango complain and drop the text: it is shown with replacements.
// Whether there were any.
bool repairUtf8(std::string& s) {
  // Given a length, GLib also rejects NUL bytes and replaces them, so assigning the result as a C
  // string loses no text. A replacement character takes three bytes, so byte offsets into the
  // original may not fit the repaired string.
  if (g_utf8_validate(s.data(), static_cast<gssize>(s.size()), nullptr)) return false;
  gchar* fixed = g_utf8_make_valid(s.data(), static_cast<gssize>(s.size()));
  s = fixed;
  g_free(fixed);
  return true;
}

}  // namespace

double fromPango(int units) {
  return static_cast<double>(units) / PANGO_SCALE;
}

int toPango(double px) {
  // Rounds to the nearest unit on both sides of zero: 0.5 pixels is 512 units, and -0.3 pixels, or
  // -307.2 units, becomes -307.
  return static_cast<int>(px * PANGO_SCALE + (px < 0 ? -0.5 : 0.5));
}

PangoLayout* newStyledLayout(const TextStyle& style) {
  // The caller owns the layout and releases it with g_object_unref. TextEstimator measures
  // characters through this function too, so its font and letter spacing are set up as here.
  PangoLayout* layout = pango_layout_new(sharedContext());
  PangoFontDescription* desc = describe(style);
  pango_layout_set_font_description(layout, desc);
  pango_font_description_free(desc);
  setAttributes(layout, style);
  pango_layout_set_spacing(layout, toPango(style.leading));
  return layout;
}

TextLayout::TextLayout(std::string_view utf8, const TextStyle& style, double boxWidth,
                       bool wordWrap, bool multiline)
    : text_(utf8),
      style_(style),
      boxWidth_(boxWidth),
      wordWrap_(wordWrap),
      multiline_(multiline),
      pangoAligns_(wordWrap && boxWidth >= 0),
      spacing_(toPango(style.leading)) {
  // Repaired before build(), because paragraph spans are byte offsets into text_ and a later
  // repair could move them.
  repaired_ = repairUtf8(text_);
  build();
}

TextLayout::~TextLayout() = default;
TextLayout::TextLayout(const TextLayout&) = default;
TextLayout& TextLayout::operator=(const TextLayout&) = default;
TextLayout::TextLayout(TextLayout&&) noexcept = default;
TextLayout& TextLayout::operator=(TextLayout&&) noexcept = default;

// --- The paragraphs and their running totals ---

void TextLayout::build() {
  std::vector<ParagraphSpan> spans;
  splitParagraphs(text_, 0, static_cast<int>(text_.size()), multiline_, spans, chunkBytes());
  paragraphs_.assign(spans.size(), Paragraph{});
  for (std::size_t p = 0; p < spans.size(); ++p) paragraphs_[p].span = spans[p];
  // Counts the paragraphs not laid out yet. It must match their laidOut flags, as settle() returns
  // early once it reaches 0.
  estimated_ = paragraphs_.size();
  cache_.clear();
  if (text_.size() > kExactBytes) {
    if (!estimator_) estimator_ = TextEstimator::forStyle(style_);
    // Learning comes before estimating, since the estimator counts characters it has not learnt as
    // empty.
    estimator_->learn(text_);
    estimate(0, paragraphs_.size());
  }
  // The sums have to exist before settle(), because layOut() corrects them by differences and does
  // not set them outright.
  resum();
  settle();
}

int TextLayout::chunkBytes() const {
  // A cut is a line end that Pango would not have made: only long texts are cut.
  return text_.size() > kExactBytes ? kParagraphChunkBytes : 0;
}

void TextLayout::estimate(std::size_t first, std::size_t count) {
  const int wrap = pangoAligns_ ? toPango(boxWidth_) : -1;
  for (std::size_t p = first; p < first + count; ++p) {
    Paragraph& para = paragraphs_[p];
    ParagraphEstimate e = estimator_->estimate(
        std::string_view(text_).substr(static_cast<std::size_t>(para.span.start),
                                       static_cast<std::size_t>(para.span.length)),
        wrap);
    para.lines = e.lines;
    // Spacing is counted after each line, the last included: 3 lines of 100 units with a spacing
    // of 10 make 330. layOut() keeps to the same convention, and height() takes the final spacing
    // off again, giving 320.
    para.height = e.lines * (e.lineHeight + spacing_);
    para.width = e.width;
  }
}

void TextLayout::resum() const {
  std::vector<std::int64_t> lines(paragraphs_.size()), heights(paragraphs_.size());
  for (std::size_t p = 0; p < paragraphs_.size(); ++p) {
    lines[p] = paragraphs_[p].lines;
    heights[p] = paragraphs_[p].height;
  }
  lineSums_.assign(lines);
  heightSums_.assign(heights);
  // A negative value marks the widest width as stale; width() then finds it again.
  widest_ = -1;
}

void TextLayout::settle() const {
  // Long texts return here and keep their estimates, so their total height, width and line count
  // may change as paragraphs are laid out. For short ones this also catches up with paragraphs
  // that replace() left without a layout.
  if (estimated_ == 0 || text_.size() > kExactBytes) return;
  for (std::size_t p = 0; p < paragraphs_.size(); ++p)
    if (!paragraphs_[p].laidOut) layOut(p);
}

std::shared_ptr<const ParagraphLayout> TextLayout::layOut(std::size_t p) const {
  // A hit renews the entry's stamp, which is what spares it from eviction below. The caller shares
  // ownership of the layout, so it stays usable even if a later call drops it from the cache.
  for (Cached& c : cache_) {
    if (c.paragraph == p) {
      c.used = ++uses_;
      return c.layout;
    }
  }
  Paragraph& para = paragraphs_[p];
  auto layout = std::make_shared<const ParagraphLayout>(
      std::string_view(text_).substr(static_cast<std::size_t>(para.span.start),
                                     static_cast<std::size_t>(para.span.length)),
      style_, boxWidth_, wordWrap_, multiline_);
  const int lines = layout->lineCount();
  const int height = layout->height() + spacing_;
  // The sums move by the difference: a paragraph estimated at 5 lines that turns out to have 4
  // adds -1, and the paragraphs after it start one line earlier.
  if (lines != para.lines) lineSums_.add(p, lines - para.lines);
  if (height != para.height) heightSums_.add(p, height - para.height);
  if (layout->width() != para.width) widest_ = -1;
  para.lines = lines;
  para.height = height;
  para.width = layout->width();
  // A paragraph evicted and laid out again is still marked, so it is not taken off the count
  // twice.
  if (!para.laidOut) {
    para.laidOut = true;
    --estimated_;
  }

  cache_.push_back({p, layout, ++uses_});
  std::size_t bytes = 0;
  for (const Cached& c : cache_)
    bytes += static_cast<std::size_t>(paragraphs_[c.paragraph].span.length);
  while (cache_.size() > 1 && (cache_.size() > kCachedParagraphs || bytes > kCachedBytes)) {
    // The entry just added has the highest stamp, and the loop stops at one entry, so the newest
    // layout survives even when it alone exceeds the byte limit.
    auto oldest =
        std::min_element(cache_.begin(), cache_.end(),
                         [](const Cached& a, const Cached& b) { return a.used < b.used; });
    bytes -= static_cast<std::size_t>(paragraphs_[oldest->paragraph].span.length);
    cache_.erase(oldest);
  }
  return layout;
}

TextLayout::Placed TextLayout::place(std::size_t p) const {
  Placed at;
  at.layout = layOut(p);
  at.paragraph = p;
  // Paragraphs above p may still be estimates. Laying one of them out later shifts the sums, so a
  // Placed holds only until then.
  at.top = heightSums_.sumBefore(p);
  at.firstLine = static_cast<int>(lineSums_.sumBefore(p));
  return at;
}

TextLayout::Placed TextLayout::paragraphOfLine(int line, int& local) const {
  for (;;) {
    line = std::clamp(line, 0, static_cast<int>(lineSums_.total()) - 1);
    std::size_t p = lineSums_.lastStartingBy(line);
    bool exact = paragraphs_[p].laidOut;
    Placed at = place(p);
    // Laid out just now, the paragraph may hold fewer lines than its estimate.
    if (exact || line < at.firstLine + paragraphs_[p].lines || p + 1 == paragraphs_.size()) {
      local = std::clamp(line - at.firstLine, 0, at.layout->lineCount() - 1);
      return at;
    }
  }
}

TextLayout::Placed TextLayout::paragraphAtY(std::int64_t y) const {
  for (;;) {
    std::size_t p = heightSums_.lastStartingBy(y);
    // Read before place(), which sets the flag. A paragraph that was only estimated may prove too
    // short to reach y, and then the search repeats with the corrected sums; the last paragraph is
    // accepted in any case.
    bool exact = paragraphs_[p].laidOut;
    Placed at = place(p);
    if (exact || y < at.top + paragraphs_[p].height || p + 1 == paragraphs_.size()) return at;
  }
}

std::size_t TextLayout::paragraphOfByte(int index) const {
  // Finds the first paragraph that starts after the index and steps back one. With starts at 0, 6
  // and 12, byte 5 belongs to paragraph 0 and byte 6 to paragraph 1. This relies on the spans
  // staying in order of their starts.
  auto after = std::upper_bound(paragraphs_.begin(), paragraphs_.end(), index,
                                [](int i, const Paragraph& p) { return i < p.span.start; });
  return after == paragraphs_.begin() ? 0
                                      : static_cast<std::size_t>(after - paragraphs_.begin()) - 1;
}

int TextLayout::localLineAt(const Placed& at, std::int64_t y) const {
  const ParagraphLayout& l = *at.layout;
  int lo = 0, hi = l.lineCount() - 1;
  while (lo < hi) {
    // Rounded up so that `lo = mid` always advances; rounded down, two remaining lines would loop
    // forever. A y above the paragraph ends at its first line.
    int mid = (lo + hi + 1) / 2;
    if (at.top + l.line(mid).top <= y) {
      lo = mid;
    } else {
      hi = mid - 1;
    }
  }
  return lo;
}

double TextLayout::alignOffset(double lineWidth) const {
  // A negative box width means there is no box to align in. A line wider than the box gets a
  // negative offset: 120 centred in 100 starts at -10.
  if (boxWidth_ < 0) return 0;
  switch (style_.align) {
    case TextAlign::Center:
      return (boxWidth_ - lineWidth) / 2;
    case TextAlign::Right:
      return boxWidth_ - lineWidth;
    default:
      return 0;
  }
}

TextLayout::Line TextLayout::lineOf(const Placed& at, int local) const {
  const ParagraphLayout::Line& u = at.layout->line(local);
  Line line;
  line.width = fromPango(u.width);
  line.left = pangoAligns_ ? fromPango(u.x) : alignOffset(line.width);
  line.top = fromPangoTotal(at.top + u.top);
  line.height = fromPango(u.height);
  line.baseline = fromPangoTotal(at.top + u.baseline);
  // The line's origin sits its logical box's own offset before where the box starts.
  line.originX = line.left - fromPango(u.inkX);
  // Paragraph layouts count bytes from their own start; callers get offsets into the whole text.
  line.startByte = paragraphs_[at.paragraph].span.start + u.startByte;
  line.byteLength = u.byteLength;
  return line;
}

// --- Edits ---

void TextLayout::replace(int begin, int end, std::string_view utf8) {
  const int size = static_cast<int>(text_.size());
  auto charStart = [this](int i) {
    while (i > 0 && i < static_cast<int>(text_.size()) &&
           (static_cast<unsigned char>(text_[static_cast<std::size_t>(i)]) & 0xC0) == 0x80)
      --i;
    return i;
  };
  // Offsets inside a character move back to its first byte, so the cut leaves valid UTF-8 on both
  // sides. `end` is clamped from the adjusted `begin` and cannot fall before it.
  begin = charStart(std::clamp(begin, 0, size));
  end = charStart(std::clamp(end, begin, size));
  std::string inserted(utf8);
  if (repairUtf8(inserted)) repaired_ = true;
  // A text that becomes short is laid out whole again, its long paragraphs no longer cut.
  const bool shortens =
      text_.size() > kExactBytes &&
      text_.size() - static_cast<std::size_t>(end - begin) + inserted.size() <= kExactBytes;
  if (!multiline_ || shortens) {
    text_.replace(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin), inserted);
    build();
    return;
  }

  // The paragraphs the edit touches, from the start of the first to the break after the last.
  std::size_t a = paragraphOfByte(begin), b = paragraphOfByte(end);
  // A region that runs to the end takes the empty last line after a final break with it.
  if (paragraphs_[b].span.end() == size) b = paragraphs_.size() - 1;
  int from = paragraphs_[a].span.start;
  const int delta = static_cast<int>(inserted.size()) - (end - begin);
  text_.replace(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin), inserted);
  // `from` lies before the edit and keeps its value, while the region's end moves by delta:
  // replacing 3 bytes with 5 pushes it 2 further.
  int to = paragraphs_[b].span.end() + delta;
  const auto at = [this](int i) { return text_[static_cast<std::size_t>(i)]; };
  const int newSize = static_cast<int>(text_.size());
  // A carriage return and a line feed that come together are one break. (The region ends
  // after the break of its last paragraph, which the edit leaves alone.)
  while (a > 0 && from < newSize && at(from) == '\n' && at(from - 1) == '\r')
    from = paragraphs_[--a].span.start;

  std::vector<ParagraphSpan> spans;
  splitParagraphs(text_, from, to, multiline_, spans, chunkBytes());
  const std::size_t removed = b - a + 1;
  // Kept because the sums still contain these paragraphs' lines and heights, which are subtracted
  // below.
  std::vector<Paragraph> old(paragraphs_.begin() + static_cast<std::ptrdiff_t>(a),
                             paragraphs_.begin() + static_cast<std::ptrdiff_t>(b + 1));
  for (const Paragraph& p : old) estimated_ -= p.laidOut ? 0 : 1;
  std::vector<Paragraph> fresh(spans.size());
  for (std::size_t i = 0; i < spans.size(); ++i) fresh[i].span = spans[i];
  estimated_ += fresh.size();
  paragraphs_.erase(paragraphs_.begin() + static_cast<std::ptrdiff_t>(a),
                    paragraphs_.begin() + static_cast<std::ptrdiff_t>(b + 1));
  paragraphs_.insert(paragraphs_.begin() + static_cast<std::ptrdiff_t>(a), fresh.begin(),
                     fresh.end());
  const std::size_t after = a + fresh.size();
  // Spans hold offsets into the whole text, so those behind the edit shift with it.
  if (delta != 0)
    for (std::size_t p = after; p < paragraphs_.size(); ++p) paragraphs_[p].span.start += delta;

  // Layouts of the paragraphs replaced go; those after them move with their paragraphs.
  std::erase_if(cache_, [&](const Cached& c) { return c.paragraph >= a && c.paragraph <= b; });
  // Cache entries name paragraphs by index. If paragraphs 2 to 4 become a single one, the entry
  // for 7 now belongs to 5.
  for (Cached& c : cache_)
    if (c.paragraph > b) c.paragraph = c.paragraph + fresh.size() - removed;

  if (text_.size() > kExactBytes) {
    if (!estimator_) estimator_ = TextEstimator::forStyle(style_);
    // Learns and estimates the rebuilt region alone; paragraphs outside it keep the figures they
    // had.
    estimator_->learn(std::string_view(text_).substr(static_cast<std::size_t>(from),
                                                     static_cast<std::size_t>(to - from)));
    estimate(a, fresh.size());
  }
  // With as many paragraphs as before, as when typing within a line, the indexes still match and
  // the sums take differences. Otherwise later entries have moved and both sums are rebuilt.
  if (fresh.size() == removed) {
    for (std::size_t i = 0; i < removed; ++i) {
      lineSums_.add(a + i, paragraphs_[a + i].lines - old[i].lines);
      heightSums_.add(a + i, paragraphs_[a + i].height - old[i].height);
    }
    widest_ = -1;
  } else {
    resum();
  }
}

// --- Queries ---

double TextLayout::width() const {
  settle();
  if (widest_ < 0) {
    widest_ = 0;
    for (const Paragraph& p : paragraphs_) widest_ = std::max(widest_, p.width);
  }
  return fromPango(widest_);
}

double TextLayout::height() const {
  settle();
  return fromPangoTotal(heightSums_.total() - spacing_);
}

int TextLayout::lineCount() const {
  settle();
  return static_cast<int>(lineSums_.total());
}

TextLayout::Line TextLayout::line(int index) const {
  settle();
  int local = 0;
  Placed at = paragraphOfLine(index, local);
  return lineOf(at, local);
}

std::vector<TextLayout::Line> TextLayout::lines() const {
  settle();
  std::vector<Line> out;
  // Lays out every paragraph, even of a long text. Going in order makes each top final, as those
  // above have their true heights by then.
  for (std::size_t p = 0; p < paragraphs_.size(); ++p) {
    Placed at = place(p);
    for (int i = 0; i < at.layout->lineCount(); ++i) out.push_back(lineOf(at, i));
  }
  return out;
}

int TextLayout::lineOfIndex(int index) const {
  settle();
  index = std::clamp(index, 0, static_cast<int>(text_.size()));
  Placed at = place(paragraphOfByte(index));
  const ParagraphLayout& l = *at.layout;
  const int local = index - paragraphs_[at.paragraph].span.start;
  // The last line starting at or before the index wins, so an index at a wrap belongs to the line
  // it begins: with lines starting at 0 and 8, byte 8 is on the second.
  int line = 0;
  for (int i = 1; i < l.lineCount(); ++i)
    if (l.line(i).startByte <= local) line = i;
  return at.firstLine + line;
}

int TextLayout::lineAtY(double y) const {
  settle();
  const std::int64_t units = toPangoTotal(y);
  Placed at = paragraphAtY(units);
  int line = at.firstLine + localLineAt(at, units);
  // Pango units are coarser than y: settle the last unit's doubt in pixels.
  while (line > 0 && this->line(line).top > y) --line;
  while (line + 1 < lineCount() && this->line(line + 1).top <= y) ++line;
  return line;
}

int TextLayout::indexAt(double x, double y) const {
  settle();
  // Undo this layout's own alignment shift for the line under y: the first line whose box
  // reaches below y.
  if (!pangoAligns_) {
    int under = lineAtY(y);
    Line l = line(under);
    if (y >= l.top + l.height && under + 1 < lineCount()) l = line(under + 1);
    x -= l.left;
  }
  // Pango's own choice of line: each line owns half the spacing above and below it.
  const std::int64_t py = toPangoTotal(y) + spacing_ / 2;
  Placed at = paragraphAtY(py);
  int trailing = 0;
  int index = paragraphs_[at.paragraph].span.start +
              at.layout->indexOnLine(localLineAt(at, py), toPango(x), trailing);
  const char* p = text_.c_str() + index;
  // `trailing` counts characters, not bytes, so it is walked in UTF-8 steps: from index 4, one
  // step over a two-byte character gives 6. The terminating NUL stops the walk at the end of the
  // text.
  for (; trailing > 0 && *p; --trailing) p = g_utf8_next_char(p);
  return static_cast<int>(p - text_.c_str());
}

TextLayout::Caret TextLayout::caretAt(int index) const {
  settle();
  index = std::clamp(index, 0, static_cast<int>(text_.size()));
  Placed at = place(paragraphOfByte(index));
  const ParagraphSpan& span = paragraphs_[at.paragraph].span;
  // An index past the paragraph's own text, as within its line break, puts the caret at the end of
  // that text.
  ParagraphLayout::Cursor c = at.layout->cursorAt(std::min(index - span.start, span.length));
  Caret caret{fromPango(c.x), fromPangoTotal(at.top + c.y), fromPango(c.height)};
  // Without Pango's alignment the cursor's x lacks the shift that lineOf() gives the line, so it
  // is added to keep the caret on the drawn glyphs.
  if (!pangoAligns_ && c.line >= 0 && c.line < at.layout->lineCount())
    caret.x += alignOffset(fromPango(at.layout->line(c.line).width));
  return caret;
}

// --- Drawing ---

void TextLayout::forEachShownLine(cairo_t* cr, bool path) const {
  settle();
  double x1, y1, x2, y2;
  cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
  // Ink may reach past a line's box: lines a little outside the clip are drawn too.
  const double reach = std::max(style_.size, 1.0);
  const std::int64_t top = toPangoTotal(y1 - reach), bottom = toPangoTotal(y2 + reach);
  // Starting at the paragraph under the clip's top and stopping below its bottom means a long text
  // is laid out just where it shows.
  for (std::size_t p = paragraphAtY(top).paragraph; p < paragraphs_.size(); ++p) {
    Placed at = place(p);
    if (at.top > bottom) break;
    for (int i = 0; i < at.layout->lineCount(); ++i) {
      const ParagraphLayout::Line& u = at.layout->line(i);
      // Lines run downwards, so the first one below the clip ends the paragraph, whereas one above
      // it is merely skipped.
      if (at.top + u.top > bottom) break;
      if (at.top + u.top + u.height < top) continue;
      Line l = lineOf(at, i);
      at.layout->showLine(cr, i, l.originX, l.baseline, path);
    }
  }
}

void TextLayout::draw(cairo_t* cr, const Rgba& color) const {
  if (text_.empty() || color.a <= 0) return;
  cairo_save(cr);
  setSourceColor(cr, color);
  forEachShownLine(cr, false);
  cairo_restore(cr);
}

void TextLayout::addToPath(cairo_t* cr) const {
  if (text_.empty()) return;
  forEachShownLine(cr, true);
  // Leaves no current point, so a segment the caller adds next is not joined to the last glyph's
  // outline.
  cairo_new_sub_path(cr);
}

}  // namespace lectern::rt
