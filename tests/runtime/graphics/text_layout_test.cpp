#include "runtime/graphics/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "pixel_probe.h"

namespace lectern::rt {
namespace {

// Draws the layout in black on white and returns the ink's horizontal extent and pixel count.
struct Ink {
  int minX = 1 << 30, maxX = -1, pixels = 0;
};
Ink inkOf(const TextLayout& layout, int w, int h) {
  SurfacePtr s = makeImageSurface(w, h);
  ContextPtr cr = makeContext(s.get());
  cairo_set_source_rgb(cr.get(), 1, 1, 1);
  cairo_paint(cr.get());
  layout.draw(cr.get(), Rgba{0, 0, 0, 1});
  Ink ink;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if ((test::pixelAt(s.get(), x, y) & 0xFF) < 0x80) {
        ++ink.pixels;
        ink.minX = std::min(ink.minX, x);
        ink.maxX = std::max(ink.maxX, x);
      }
    }
  }
  return ink;
}

// Draws the layout in black on white and counts the counters: white areas that the ink encloses
// (4-connected, apart from the background around the text). Strokes that run together close them.
int countersOf(const TextLayout& layout) {
  const int w = static_cast<int>(layout.width()) + 10, h = static_cast<int>(layout.height()) + 10;
  SurfacePtr s = makeImageSurface(w, h);
  ContextPtr cr = makeContext(s.get());
  cairo_set_source_rgb(cr.get(), 1, 1, 1);
  cairo_paint(cr.get());
  cairo_translate(cr.get(), 5, 5);
  layout.draw(cr.get(), Rgba{0, 0, 0, 1});
  std::vector<bool> white(static_cast<std::size_t>(w * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      white[static_cast<std::size_t>(y * w + x)] = (test::pixelAt(s.get(), x, y) & 0xFF) >= 0x80;
  int areas = 0;
  for (int start = 0; start < w * h; ++start) {
    if (!white[static_cast<std::size_t>(start)]) continue;
    ++areas;
    std::vector<int> todo{start};
    white[static_cast<std::size_t>(start)] = false;
    while (!todo.empty()) {
      const int at = todo.back();
      todo.pop_back();
      const int x = at % w, y = at / w;
      for (auto [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
        auto next = static_cast<std::size_t>(ny * w + nx);
        if (white[next]) {
          white[next] = false;
          todo.push_back(ny * w + nx);
        }
      }
    }
  }
  return areas - 1;  // the background
}

TEST(TextLayout, ChineseTextFindsGlyphs) {
  TextStyle style;
  style.font = "No Such Family";
  style.size = 24;
  TextLayout layout("教學電子書", style);
  EXPECT_EQ(layout.lineCount(), 1);
  EXPECT_GT(layout.width(), 5 * 20);
  EXPECT_GT(layout.height(), 24);
  Ink ink = inkOf(layout, 200, 40);
  EXPECT_GT(ink.pixels, 200) << "the line is not blank";
  // No missing-glyph boxes: a box glyph would leave the same ink for every character; here the
  // distinct characters give distinct shapes, so the layout is wider than a few pixels of ink.
  EXPECT_GT(ink.maxX - ink.minX, 100);
}

TEST(TextLayout, WrapsOnlyWhenAsked) {
  TextStyle style;
  style.size = 16;
  const std::string text = "one two three four five six seven eight";
  EXPECT_EQ(TextLayout(text, style).lineCount(), 1);
  EXPECT_EQ(TextLayout(text, style, 60, false).lineCount(), 1);
  TextLayout wrapped(text, style, 60, true);
  EXPECT_GT(wrapped.lineCount(), 3);
  for (const auto& line : wrapped.lines()) EXPECT_LE(line.width, 61);
  EXPECT_EQ(TextLayout("a\nb\rc", style).lineCount(), 3);
  EXPECT_EQ(TextLayout("a\nb", style, -1, false, false).lineCount(), 1);
  EXPECT_EQ(TextLayout("", style).lineCount(), 1) << "an empty text still has its one line";
  EXPECT_GT(TextLayout("", style).height(), 0);
}

TEST(TextLayout, AlignsInsideTheBox) {
  TextStyle style;
  style.size = 16;
  int left[3];
  TextAlign aligns[3] = {TextAlign::Left, TextAlign::Center, TextAlign::Right};
  for (int i = 0; i < 3; ++i) {
    style.align = aligns[i];
    for (bool wrap : {false, true}) {
      TextLayout layout("Hi", style, 200, wrap);
      int ink = inkOf(layout, 220, 30).minX;
      if (!wrap) left[i] = ink;
      EXPECT_NEAR(ink, left[i], 1) << "wrapping or not, the same place";
    }
  }
  EXPECT_LT(left[0], 5);
  EXPECT_NEAR(left[1], 100 - TextLayout("Hi", style).width() / 2, 3);
  EXPECT_GT(left[2], 180);
}

TEST(TextLayout, CaretAndHitIndexAgree) {
  TextStyle style;
  style.size = 20;
  style.align = TextAlign::Center;
  TextLayout layout("ab\n中文", style, 300);
  const int bytes = static_cast<int>(layout.text().size());
  for (int index : {0, 1, 2, 3, 6, bytes}) {
    TextLayout::Caret c = layout.caretAt(index);
    EXPECT_EQ(layout.indexAt(c.x + 0.5, c.top + c.height / 2), index) << index;
  }
  EXPECT_GT(layout.caretAt(3).top, layout.caretAt(0).top) << "second line is lower";
  EXPECT_GT(layout.caretAt(0).x, 100) << "centred";
}

TEST(TextLayout, InvalidUtf8IsShownNotDropped) {
  TextStyle style;
  TextLayout layout(std::string("ok\xff\xfe", 4), style);
  EXPECT_GT(layout.width(), 0);
  EXPECT_GE(layout.text().size(), 2u);
}

// Bold Chinese at title size stays legible: the bold face keeps the counters of the regular one
// (the dense characters of the book's titles: 畫出節奏, 打擊樂器, 歌聲滿校園).
// A synthetic bold of a font without bold faces (the old first family, still a fallback) fills
// them, so that 畫 at 40 px becomes a blot.
TEST(TextLayout, BoldChineseAtTitleSizeKeepsItsStrokesApart) {
  struct Case {
    const char* font;
    const char* text;
    int counters;  // at least, in the regular face
    bool legible;
  };
  const Case cases[] = {
      {"", "畫", 5, true},
      {"", "擊", 5, true},
      {"", "聲", 5, true},
      {"", "園", 2, true},  // the frame around 袁 makes one wide counter of the inside
      {"WenQuanYi Micro Hei", "畫", 5, false},
      {"WenQuanYi Micro Hei", "擊", 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.font) + " " + c.text);
    TextStyle style;
    style.font = c.font;
    style.size = 40;
    const int regular = countersOf(TextLayout(c.text, style));
    style.bold = true;
    const int bold = countersOf(TextLayout(c.text, style));
    EXPECT_GE(regular, c.counters) << "the regular face shows its counters";
    EXPECT_EQ(bold >= regular - 1, c.legible) << "regular " << regular << ", bold " << bold;
  }
}

}  // namespace
}  // namespace lectern::rt
