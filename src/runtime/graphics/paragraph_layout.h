#pragma once
// One paragraph (or one chunk of a long one) laid out by Pango: its lines, their places and the
// positions in them. Everything is in Pango units and relative to the paragraph: its top, its
// first byte. TextLayout stacks paragraphs into a whole text.
#include <cairo.h>

#include <string_view>
#include <vector>

#include "runtime/graphics/text_layout.h"

typedef struct _PangoLayout PangoLayout;
typedef struct _PangoLayoutLine PangoLayoutLine;

namespace lectern::rt {

class ParagraphLayout {
 public:
  struct Line {
    int top = 0, height = 0, baseline = 0;
    int x = 0;      // where Pango places the line's logical box (its own alignment)
    int width = 0;  // logical width
    int inkX = 0;   // the logical box's offset from the line's origin
    int startByte = 0, byteLength = 0;
  };

  // As TextLayout's constructor, for a text without paragraph breaks.
  ParagraphLayout(std::string_view utf8, const TextStyle& style, double boxWidth, bool wordWrap,
                  bool multiline);
  ~ParagraphLayout();
  ParagraphLayout(const ParagraphLayout&) = delete;
  ParagraphLayout& operator=(const ParagraphLayout&) = delete;

  int lineCount() const { return static_cast<int>(lines_.size()); }
  const Line& line(int index) const { return lines_[static_cast<std::size_t>(index)]; }
  int width() const { return width_; }
  int height() const { return height_; }

  // The byte nearest to x (layout units) on line `index`, and how many characters further the
  // caret goes (Pango's trailing count).
  int indexOnLine(int index, int x, int& trailing) const;
  // The caret before byte `index`: where Pango puts it, and the line it is on.
  struct Cursor {
    int x = 0, y = 0, height = 0, line = 0;
  };
  Cursor cursorAt(int index) const;
  // Draws (or adds to the path) line `index` with its origin at (x, baseline).
  void showLine(cairo_t* cr, int index, double x, double baseline, bool path) const;

 private:
  PangoLayout* layout_ = nullptr;  // owned
  std::vector<Line> lines_;
  std::vector<PangoLayoutLine*> pangoLines_;
  int width_ = 0, height_ = 0;
};

}  // namespace lectern::rt
