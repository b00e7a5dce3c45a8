/*
 * Checks a text layout against independent measures: the ink it leaves on a cairo image, one Pango
 * layout of the whole text, and a fresh layout made after each edit. The first tests cover
 * fallback glyphs, wrapping, alignment, carets, invalid bytes and the legibility of bold Chinese.
 * The later ones hold the paragraph-by-paragraph layout to exact equality with the whole-text one,
 * for short texts and through random edits. The last two use texts longer than
 * TextLayout::kExactBytes, where the line count may start as an estimate that asking for all lines
 * makes exact.
 */
#include "runtime/graphics/text_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "pixel_probe.h"
#include "runtime/graphics/paragraph_layout.h"

namespace lectern::rt {
namespace {

// Draws the layout in black on white and returns the ink's horizontal extent and pixel count.
struct Ink {
  // The start values lie outside any image used here, so the first ink pixel replaces both.
  // Without ink, maxX - minX stays far below zero and a check for a minimum width fails.
  int minX = 1 << 30, maxX = -1, pixels = 0;
};
// The layout is drawn at the origin without a margin, so minX is directly the distance of the ink
// from the left edge of the layout's box. Ink outside w x h is not seen.
Ink inkOf(const TextLayout& layout, int w, int h) {
  SurfacePtr s = makeImageSurface(w, h);
  ContextPtr cr = makeContext(s.get());
  cairo_set_source_rgb(cr.get(), 1, 1, 1);
  cairo_paint(cr.get());
  layout.draw(cr.get(), Rgba{0, 0, 0, 1});
  Ink ink;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Black on white gives greys at the edges of strokes, so one colour channel is enough: a
      // pixel darker than half counts as ink.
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
  // The 10 extra pixels become a margin of 5 on each side through the translation below. It keeps
  // the background in one connected piece around the text. Ink touching the image border could
  // split it, and subtracting a single background area at the end would then be wrong.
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
  // A flood fill from every white pixel not yet reached. Reached pixels are turned off in the
  // white map, so each area is counted once. A plain ring gives two areas, outside and inside, and
  // so one counter.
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
          // Turned off when it is pushed, not when it is popped, so a pixel with several white
          // neighbours enters the stack only once.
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
  // A family that is not expected to exist, so the glyphs have to come from fallback fonts.
  style.font = "No Such Family";
  style.size = 24;
  TextLayout layout("教學電子書", style);
  EXPECT_EQ(layout.lineCount(), 1);
  // Five full-width characters at size 24 advance about 24 each, roughly 120 in all. The bound of
  // 100 leaves room for differences between fonts.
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
  // A box width alone does not wrap the text; the flag has to ask for it.
  EXPECT_EQ(TextLayout(text, style, 60, false).lineCount(), 1);
  TextLayout wrapped(text, style, 60, true);
  EXPECT_GT(wrapped.lineCount(), 3);
  for (const auto& line : wrapped.lines()) EXPECT_LE(line.width, 61);
  EXPECT_EQ(TextLayout("a\nb\rc", style).lineCount(), 3);
  // With the last argument false the text is a single line and its line feed starts no new one.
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
    // The unwrapped pass has to come first: it stores the position that the wrapped pass is
    // compared with.
    for (bool wrap : {false, true}) {
      TextLayout layout("Hi", style, 200, wrap);
      int ink = inkOf(layout, 220, 30).minX;
      if (!wrap) left[i] = ink;
      EXPECT_NEAR(ink, left[i], 1) << "wrapping or not, the same place";
    }
  }
  EXPECT_LT(left[0], 5);
  // Centred in 200, the text starts half its own width left of 100. Its width comes from a layout
  // without a box, and the 3 pixels of tolerance cover the gap between the layout's edge and the
  // first ink.
  EXPECT_NEAR(left[1], 100 - TextLayout("Hi", style).width() / 2, 3);
  EXPECT_GT(left[2], 180);
}

TEST(TextLayout, CaretAndHitIndexAgree) {
  TextStyle style;
  style.size = 20;
  style.align = TextAlign::Center;
  TextLayout layout("ab\n中文", style, 300);
  const int bytes = static_cast<int>(layout.text().size());
  // Byte offsets at which a character starts, plus the end: a, b and the line feed at 0 to 2, then
  // the two Chinese characters of three bytes each at 3 and 6, and the end at 9. Offsets inside a
  // character are left out, as a hit cannot lead back to them.
  for (int index : {0, 1, 2, 3, 6, bytes}) {
    TextLayout::Caret c = layout.caretAt(index);
    // Half a pixel to the right of the caret lies in the leading half of the character that
    // follows, so the hit has to return the same index. Halfway down the caret picks the right one
    // of the two lines.
    EXPECT_EQ(layout.indexAt(c.x + 0.5, c.top + c.height / 2), index) << index;
  }
  EXPECT_GT(layout.caretAt(3).top, layout.caretAt(0).top) << "second line is lower";
  EXPECT_GT(layout.caretAt(0).x, 100) << "centred";
}

TEST(TextLayout, InvalidUtf8IsShownNotDropped) {
  TextStyle style;
  // The explicit length passes the four bytes as they stand. 0xFF and 0xFE occur nowhere in valid
  // UTF-8. The check below accepts both kept and replaced bytes but not the loss of the whole
  // text.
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
    // The comparison works both ways. Bold may lose one counter and still be legible, so with 5 in
    // the regular face 4 passes and 3 does not. A case marked illegible must lose at least two,
    // which makes the test depend on the named font being installed as a face without real bold.
    EXPECT_EQ(bold >= regular - 1, c.legible) << "regular " << regular << ", bold " << bold;
  }
}

// Pango measures in units of 1/1024 pixel. Dividing by a power of two is exact in a double, 1536
// becoming 1.5, so the tests can compare the results with EXPECT_EQ and no tolerance.
double px(int units) {
  return units / 1024.0;
}

struct LayoutCase {
  const char* name;
  TextStyle style;
  double box;
  bool wrap;
};

TextStyle styled(double size, TextAlign align, double leading) {
  TextStyle s;
  s.size = size;
  s.align = align;
  s.leading = leading;
  return s;
}

// Draws every line of a layout as it stands, in black on white.
SurfacePtr drawn(const std::function<void(cairo_t*)>& paint) {
  SurfacePtr s = makeImageSurface(240, 400);
  ContextPtr cr = makeContext(s.get());
  cairo_set_source_rgb(cr.get(), 1, 1, 1);
  cairo_paint(cr.get());
  paint(cr.get());
  // Cairo may still hold drawing back; the flush has to come before the pixel bytes are read
  // directly.
  cairo_surface_flush(s.get());
  return s;
}

// Needs two images of the same size and format: the byte count is taken from the first alone.
// Images made by drawn() fulfil this.
bool samePixels(cairo_surface_t* a, cairo_surface_t* b) {
  const int bytes = cairo_image_surface_get_stride(a) * cairo_image_surface_get_height(a);
  return std::equal(cairo_image_surface_get_data(a), cairo_image_surface_get_data(a) + bytes,
                    cairo_image_surface_get_data(b));
}

// Paragraph by paragraph, a text is laid out, measured, drawn and given carets exactly as one
// Pango layout of the whole text would be.
TEST(TextLayout, ParagraphByParagraphAsTheWholeText) {
  const LayoutCase styles[] = {
      {"wrapped", styled(18, TextAlign::Left, 0), 200, true},
      {"wrapped, centred, spaced", styled(16, TextAlign::Center, 3.5), 160, true},
      {"justified", styled(15, TextAlign::Justify, 1), 180, true},
      {"not wrapped, right", styled(20, TextAlign::Right, 2), 300, false},
  };
  // The texts mix every kind of break: CR LF as one, LF CR as two, a CR at the very end, and
  // U+2029, which ends a paragraph, beside U+2028, which only ends a line within one. The empty
  // text and the lone line feed cover lines without any characters.
  const std::string texts[] = {
      "Hello world, this line wraps somewhere\n\n中文的段落在這裡，很長很長很長很長很長很長很長"
      "很長\nabc\r\nx\r",
      "a\n\rb\u2029c\u2028d\n",
      "",
      "\n",
      "tab\tthere and\teverywhere",
  };
  for (const LayoutCase& c : styles) {
    for (const std::string& text : texts) {
      SCOPED_TRACE(std::string(c.name) + ": " + text);
      TextLayout layout(text, c.style, c.box, c.wrap);
      ParagraphLayout whole(text, c.style, c.box, c.wrap, true);
      // Stops here on a difference, since the loop below asks both layouts for the same line
      // numbers.
      ASSERT_EQ(layout.lineCount(), whole.lineCount());
      EXPECT_EQ(layout.width(), px(whole.width()));
      EXPECT_EQ(layout.height(), px(whole.height()));
      for (int i = 0; i < whole.lineCount(); ++i) {
        TextLayout::Line l = layout.line(i);
        const ParagraphLayout::Line& w = whole.line(i);
        EXPECT_EQ(l.top, px(w.top)) << i;
        EXPECT_EQ(l.height, px(w.height)) << i;
        EXPECT_EQ(l.baseline, px(w.baseline)) << i;
        EXPECT_EQ(l.width, px(w.width)) << i;
        EXPECT_EQ(l.startByte, w.startByte) << i;
        EXPECT_EQ(l.byteLength, w.byteLength) << i;
        // Vertical places, widths and byte ranges must agree in every style, but horizontal places
        // are compared only where the text wraps. The same holds for the carets and the pixels
        // below.
        if (c.wrap) {
          EXPECT_EQ(l.originX, px(w.x - w.inkX)) << i;
        }
      }
      for (int i = 0; i <= static_cast<int>(text.size()); ++i) {
        // Skips the bytes inside a character, which have the form 10xxxxxx; a caret belongs only
        // at a character's start. The size is tested first so that the offset just past the text
        // is not read but still gets its caret compared.
        if (i < static_cast<int>(text.size()) &&
            (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
          continue;
        TextLayout::Caret caret = layout.caretAt(i);
        ParagraphLayout::Cursor cursor = whole.cursorAt(i);
        EXPECT_EQ(caret.top, px(cursor.y)) << i;
        EXPECT_EQ(caret.height, px(cursor.height)) << i;
        if (c.wrap) {
          EXPECT_EQ(caret.x, px(cursor.x)) << i;
        }
      }
      if (!c.wrap) continue;
      SurfacePtr mine = drawn([&](cairo_t* cr) { layout.draw(cr, Rgba{0, 0, 0, 1}); });
      SurfacePtr theirs = drawn([&](cairo_t* cr) {
        cairo_set_source_rgb(cr, 0, 0, 0);
        for (int i = 0; i < whole.lineCount(); ++i)
          whole.showLine(cr, i, px(whole.line(i).x - whole.line(i).inkX),
                         px(whole.line(i).baseline), false);
      });
      EXPECT_TRUE(samePixels(mine.get(), theirs.get()));
    }
  }
}

// Only long texts have their long paragraphs cut into chunks: a short one keeps Pango's lines.
TEST(TextLayout, AParagraphLongerThanAChunkOfAShortTextIsNotCut) {
  std::string text;
  while (text.size() < 2 * static_cast<std::size_t>(kParagraphChunkBytes)) text += "words and ";
  TextStyle style = styled(16, TextAlign::Left, 0);
  EXPECT_EQ(TextLayout(text, style).lineCount(), 1);
  TextLayout wrapped(text, style, 300, true);
  ParagraphLayout whole(text, style, 300, true, true);
  ASSERT_EQ(wrapped.lineCount(), whole.lineCount());
  EXPECT_EQ(wrapped.height(), px(whole.height()));

  // Grown long and short again by edits, it is cut and then whole again.
  const std::string more(TextLayout::kExactBytes, 'x');
  wrapped.replace(0, 0, more + "\n");
  wrapped.replace(0, static_cast<int>(more.size()) + 1, "");
  EXPECT_EQ(wrapped.lineCount(), whole.lineCount());
  EXPECT_EQ(wrapped.height(), px(whole.height()));
}

// After any edit the layout is the one a fresh layout of the edited text would be.
TEST(TextLayout, EditsLayOutAgainWhatTheyTouch) {
  // Single CR and LF pieces matter most: inserted next to an existing break they can join into one
  // CR LF, and an edit between the two splits it, so the paragraphs around the edit change as
  // well.
  const std::string pieces[] = {"a", "中", " ", "\n", "\r", "\r\n", "xyz\nq", "", "wrapping words"};
  std::string text = "first line\nsecond 第二行\r\nthird\rfourth\n";
  TextStyle style = styled(16, TextAlign::Left, 1.5);
  TextLayout layout(text, style, 120, true);
  std::uint32_t seed = 20261231;
  // A small generator with a fixed seed, so a failing step fails again on the next run. The
  // unsigned arithmetic wraps by definition, and the lowest 8 bits are dropped because they repeat
  // after a short period.
  auto next = [&seed](std::uint32_t n) {
    seed = seed * 1664525u + 1013904223u;
    return n == 0 ? 0u : (seed >> 8) % n;
  };
  // Moves an offset back to the start of its character so that no edit cuts one in half. It
  // captures the text by reference and therefore sees each edit.
  auto charStart = [&text](int i) {
    while (i > 0 && i < static_cast<int>(text.size()) &&
           (static_cast<unsigned char>(text[static_cast<std::size_t>(i)]) & 0xC0) == 0x80)
      --i;
    return i;
  };
  for (int step = 0; step < 300; ++step) {
    int size = static_cast<int>(text.size());
    // The range includes the size itself, so text is also appended at the end.
    int begin = charStart(static_cast<int>(next(static_cast<std::uint32_t>(size) + 1)));
    // Cannot fall before begin, which is itself the start of a character, so stepping back stops
    // there at the latest.
    int end = charStart(std::min(size, begin + static_cast<int>(next(6))));
    const std::string& piece = pieces[next(std::size(pieces))];
    text.replace(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin), piece);
    layout.replace(begin, end, piece);
    // An ASSERT, because every later step builds on this text and would fail only as a
    // consequence.
    ASSERT_EQ(layout.text(), text);
    TextLayout fresh(text, style, 120, true);
    ASSERT_EQ(layout.lineCount(), fresh.lineCount()) << "step " << step;
    for (int i = 0; i < fresh.lineCount(); ++i) {
      ASSERT_EQ(layout.line(i).startByte, fresh.line(i).startByte) << "step " << step;
      ASSERT_EQ(layout.line(i).top, fresh.line(i).top) << "step " << step;
    }
    ASSERT_EQ(layout.height(), fresh.height()) << "step " << step;
  }
}

std::string numberedLines(int count) {
  std::string text;
  for (int n = 1; n <= count; ++n) text += (n > 1 ? "\n" : "") + std::to_string(n);
  return text;
}

TEST(TextLayout, LinesOfALongTextAreFoundWithoutLayingOutTheRest) {
  TextStyle style = styled(18, TextAlign::Left, 0);
  std::string text = numberedLines(200000);
  TextLayout layout(text, style, 600, true);
  ASSERT_GT(text.size(), TextLayout::kExactBytes);
  EXPECT_EQ(layout.lineCount(), 200000);
  const int at = static_cast<int>(text.find("\n150000\n")) + 1;
  TextLayout::Line line = layout.line(149999);
  EXPECT_EQ(line.startByte, at);
  EXPECT_EQ(line.byteLength, 6);
  EXPECT_EQ(layout.lineOfIndex(at + 3), 149999);
  EXPECT_EQ(layout.caretAt(at).top, line.top);
  EXPECT_EQ(layout.lineAtY(line.top + 1), 149999);
  EXPECT_EQ(layout.indexAt(0, line.top + line.height / 2), at);
  TextLayout::Line last = layout.line(199999);
  EXPECT_DOUBLE_EQ(last.top + last.height, layout.height());

  layout.replace(at, at, "\n");
  EXPECT_EQ(layout.lineCount(), 200001);
  EXPECT_EQ(layout.line(150000).startByte, at + 1);
  EXPECT_EQ(layout.line(150000).top, line.top + line.height);
}

TEST(TextLayout, EstimatesOfLongTextsComeCloseAndBecomeExactWhenLaidOut) {
  TextStyle style = styled(18, TextAlign::Left, 0);
  const std::string paragraphs[] = {
      "在教學的過程中，老師把學生的想法寫在白板上，大家一起討論每一個步驟為什麼這樣做，"
      "再把重點整理成筆記。",
      "Read the story again and underline every word that tells you how the weather changed "
      "from the morning to the night.",
      "第 3 課",
      "",
      "(1) 12 + 35 = 47; (2) 「答案」是什麼？",
  };
  std::string text;
  int exact = 0;
  for (int i = 0; text.size() < 2 * TextLayout::kExactBytes; ++i) {
    const std::string& p = paragraphs[i % std::size(paragraphs)];
    // Breaks go between paragraphs and not after the last, so no empty final line appears that the
    // exact count would lack.
    if (i > 0) text += '\n';
    text += p;
    // Each paragraph is laid out by itself and its lines are added up, which gives the true count
    // independently of the long layout.
    exact += ParagraphLayout(p, style, 300, true, true).lineCount();
  }
  TextLayout layout(text, style, 300, true);
  // Has to be asked before lines(): that call lays out everything, after which the count is exact
  // and the 2 percent of tolerance would test nothing.
  EXPECT_NEAR(layout.lineCount(), exact, exact * 0.02);
  EXPECT_EQ(static_cast<int>(layout.lines().size()), exact);
  EXPECT_EQ(layout.lineCount(), exact);
}

}  // namespace
}  // namespace lectern::rt
