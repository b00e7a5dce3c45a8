#pragma once
// Text laid out with Pango: fonts come through fontconfig, with CJK fallbacks after the named
// family so that Chinese text always finds glyphs. Layouts are built once per text and style
// and drawn any number of times, at any scale, onto any Cairo target (on a PDF surface the text
// stays text). Metrics are unhinted, so a layout measures the same at every scale.
#include <cairo.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/graphics/color.h"

typedef struct _PangoLayout PangoLayout;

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

  // `boxWidth` is the width that alignment (and, with `wordWrap`, wrapping) works in; below 0
  // there is none and every line starts at 0. Without `multiline`, line breaks in the text are
  // shown as spaces and the text stays one line.
  TextLayout(std::string_view utf8, const TextStyle& style, double boxWidth = -1,
             bool wordWrap = false, bool multiline = true);
  ~TextLayout();
  TextLayout(TextLayout&&) noexcept;
  TextLayout& operator=(TextLayout&&) noexcept;

  const std::string& text() const { return text_; }
  // Logical size of the text (the widest line, the sum of the line boxes).
  double width() const { return width_; }
  double height() const { return height_; }
  int lineCount() const { return static_cast<int>(lines_.size()); }
  const Line& line(int index) const { return lines_.at(static_cast<std::size_t>(index)); }
  const std::vector<Line>& lines() const { return lines_; }

  // Byte index of the caret position nearest to (x, y) in layout coordinates.
  int indexAt(double x, double y) const;
  // The caret's position before byte `index`: x, top and height of its line.
  struct Caret {
    double x = 0, top = 0, height = 0;
  };
  Caret caretAt(int index) const;

  // Draws the text with its top-left at cr's origin, in one colour.
  void draw(cairo_t* cr, const Rgba& color) const;
  // Adds the outlines of the glyphs to cr's path (for masks and clipping).
  void addToPath(cairo_t* cr) const;

  PangoLayout* pango() const { return layout_; }

 private:
  double alignOffset(double lineWidth) const;
  void forEachLine(cairo_t* cr, bool path) const;

  std::string text_;
  PangoLayout* layout_ = nullptr;  // owned (a GObject reference)
  TextAlign align_ = TextAlign::Left;
  double boxWidth_ = -1;
  bool pangoAligns_ = false;
  double width_ = 0, height_ = 0;
  std::vector<Line> lines_;
};

}  // namespace lectern::rt
