#pragma once
// Text laid out with Pango: fonts come through fontconfig, with CJK fallbacks after the named
// family so that Chinese text always finds glyphs. Layouts are built once per text and style
// and drawn any number of times, at any scale, onto any Cairo target (on a PDF surface the text
// stays text). Metrics are unhinted, so a layout measures the same at every scale.
#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/graphics/color.h"
#include "runtime/graphics/prefix_sums.h"
#include "runtime/graphics/text_paragraphs.h"

namespace lectern::rt {

enum class TextAlign { Left, Center, Right, Justify };

struct TextStyle {
  std::string font;  // family name; empty for the fallback families alone
  double size = 12;  // em size in pixels
  bool bold = false;
  bool italic = false;
  bool underline = false;
  TextAlign align = TextAlign::Left;
  double leading = 0;        // extra pixels between lines
  double letterSpacing = 0;  // extra pixels between characters
  bool operator==(const TextStyle&) const = default;
};

// The families tried after the named one, in order; with no family named, the whole text comes
// from them. The first has real bold faces for Traditional Chinese (a synthetic bold of the
// others fills the strokes of dense characters); the rest are fallbacks for a machine without it.
inline constexpr std::string_view kFallbackFonts =
    "Noto Sans CJK TC, WenQuanYi Micro Hei, Noto Sans CJK SC, DejaVu Sans, sans-serif";

class ParagraphLayout;
class TextEstimator;

// A text laid out paragraph by paragraph, each paragraph only when it is asked about (drawn,
// or a line, position or caret in it looked up) and kept for the next time, the most recently
// used first. Its lines are as Pango lays out the whole text. Line numbers and positions come
// from running totals of the paragraphs' line counts and heights, and an edit lays out again
// only the paragraphs it touches. A text of up to kExactBytes is laid out whole at once; in a
// longer one the paragraphs not yet laid out count with estimated line counts and heights
// (text_estimate.h), which become exact when they are laid out, so line numbers below such a
// paragraph may move then; and its paragraphs longer than a chunk (text_paragraphs.h) are laid
// out chunk by chunk, each chunk starting a line of its own.
class TextLayout {
 public:
  struct Line {
    double left = 0;      // x of the line's first ink, alignment included
    double top = 0;       // y of the line box
    double width = 0;     // logical width
    double height = 0;    // line box height (ascent + descent)
    double baseline = 0;  // y of the baseline
    double originX = 0;   // x where drawing the line starts
    int startByte = 0;    // first byte of the line in the text
    int byteLength = 0;
  };

  static constexpr std::size_t kExactBytes = 64 * 1024;

  // `boxWidth` is the width that alignment (and, with `wordWrap`, wrapping) works in; below 0
  // there is none and every line starts at 0. Without `multiline`, line breaks in the text are
  // shown as spaces and the text stays one line.
  TextLayout(std::string_view utf8, const TextStyle& style, double boxWidth = -1,
             bool wordWrap = false, bool multiline = true);
  ~TextLayout();
  // Copies share the paragraphs laid out so far.
  TextLayout(const TextLayout&);
  TextLayout& operator=(const TextLayout&);
  TextLayout(TextLayout&&) noexcept;
  TextLayout& operator=(TextLayout&&) noexcept;

  // Replaces bytes [begin, end) of the text with `utf8` (offsets clamped to the text).
  void replace(int begin, int end, std::string_view utf8);

  // The text as laid out: what was given, with invalid UTF-8 replaced.
  const std::string& text() const { return text_; }
  // Whether text() differs from what was given (invalid UTF-8 was replaced).
  bool repaired() const { return repaired_; }
  // Logical size of the text (the widest line, the sum of the line boxes).
  double width() const;
  double height() const;
  int lineCount() const;
  // Line `index` (clamped to the lines there are).
  Line line(int index) const;
  // Every line: the whole text laid out.
  std::vector<Line> lines() const;
  // The line that byte `index` is on (a caret at a wrap stands at the start of the next line).
  int lineOfIndex(int index) const;
  // The last line whose top is at most y (the first line for every y above it).
  int lineAtY(double y) const;

  // Byte index of the caret position nearest to (x, y) in layout coordinates.
  int indexAt(double x, double y) const;
  // The caret's position before byte `index`: x, top and height of its line.
  struct Caret {
    double x = 0, top = 0, height = 0;
  };
  Caret caretAt(int index) const;

  // Draws the text with its top-left at cr's origin, in one colour: the lines that cr's clip
  // lets through.
  void draw(cairo_t* cr, const Rgba& color) const;
  // Adds the outlines of the glyphs to cr's path (for masks and clipping), for the lines that
  // cr's clip lets through.
  void addToPath(cairo_t* cr) const;

 private:
  struct Paragraph {
    ParagraphSpan span;
    bool laidOut = false;  // lines, height and width are Pango's, not an estimate
    int lines = 1;
    int height = 0;  // Pango units, with the spacing after each line
    int width = 0;
  };
  struct Cached {
    std::size_t paragraph = 0;
    std::shared_ptr<const ParagraphLayout> layout;
    std::uint64_t used = 0;
  };
  // A paragraph found with the layout that placed it.
  struct Placed {
    std::size_t paragraph = 0;
    std::shared_ptr<const ParagraphLayout> layout;
    std::int64_t top = 0;  // Pango units
    int firstLine = 0;     // number of its first line in the text
  };

  void build();
  int chunkBytes() const;
  void settle() const;
  void estimate(std::size_t first, std::size_t count);
  void resum() const;
  std::shared_ptr<const ParagraphLayout> layOut(std::size_t p) const;
  Placed place(std::size_t p) const;
  // The paragraph holding line `line` (clamped), and the line's number in it.
  Placed paragraphOfLine(int line, int& local) const;
  // The paragraph whose part of the height (its lines and their spacing) holds y.
  Placed paragraphAtY(std::int64_t y) const;
  std::size_t paragraphOfByte(int index) const;
  Line lineOf(const Placed& at, int local) const;
  // The paragraph's last line whose top is at most y (its first when none is).
  int localLineAt(const Placed& at, std::int64_t y) const;
  double alignOffset(double lineWidth) const;
  void forEachShownLine(cairo_t* cr, bool path) const;

  std::string text_;
  TextStyle style_;
  double boxWidth_ = -1;
  bool wordWrap_ = false, multiline_ = true;
  bool pangoAligns_ = false;
  bool repaired_ = false;
  int spacing_ = 0;  // Pango units between lines

  mutable std::vector<Paragraph> paragraphs_;
  mutable PrefixSums lineSums_, heightSums_;
  mutable std::size_t estimated_ = 0;  // paragraphs not laid out
  mutable int widest_ = -1;            // -1: to be found again
  mutable std::vector<Cached> cache_;
  mutable std::uint64_t uses_ = 0;
  std::shared_ptr<TextEstimator> estimator_;
};

}  // namespace lectern::rt
