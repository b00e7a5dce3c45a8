// A note of 1.5 MB through the real whiteboard: it opens, shows its lines as a short note of
// the same lines would, scrolls, takes edits at its end and in its middle, and is saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/graphics/cairo_ptr.h"
#include "runtime/render/stage_renderer.h"
#include "whiteboard/scroll_geometry.h"
#include "whiteboard/whiteboard_fixture.h"

namespace lectern::whiteboard::testing {
namespace {

// Numbered lines, every seventh a paragraph long enough to wrap.
std::string longNote() {
  const std::string wraps =
      "今天的練習：把每一個句子讀兩遍，圈出不認識的字，查字典以後寫在筆記本上，明天上課一起討論。";
  std::string note;
  for (int i = 1; note.size() < 1500 * 1000; ++i) {
    note += std::to_string(i);
    note += i % 7 == 0 ? ". " + wraps : std::string(". line of the note");
    note += '\n';
  }
  note += "end";
  return note;
}

// The text after the `count`-th line break from the end.
std::string lastLines(const std::string& text, int count) {
  std::size_t at = text.size();
  for (int i = 0; i < count; ++i) at = text.rfind('\n', at - 1);
  return text.substr(at + 1);
}

class LongNoteTest : public WhiteboardTest {
 protected:
  // The text area's box as drawn on a frame of the stage.
  std::vector<std::uint32_t> shownText() {
    rt::SurfacePtr frame = rt::makeImageSurface(800, 600);
    rt::StageRenderer renderer;
    renderer.render(ts.stage(), frame.get(), rt::Matrix{});
    cairo_surface_flush(frame.get());
    rt::Point corner = textArea().localToGlobal({0, 0});
    int x0 = static_cast<int>(corner.x), y0 = static_cast<int>(corner.y);
    int w = static_cast<int>(textArea().boxWidth()), h = static_cast<int>(textArea().boxHeight());
    const unsigned char* data = cairo_image_surface_get_data(frame.get());
    int stride = cairo_image_surface_get_stride(frame.get());
    std::vector<std::uint32_t> pixels;
    for (int y = y0; y < y0 + h; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
      pixels.insert(pixels.end(), row + x0, row + x0 + w);
    }
    return pixels;
  }
  static bool inked(const std::vector<std::uint32_t>& pixels) {
    return std::any_of(pixels.begin(), pixels.end(),
                       [&](std::uint32_t p) { return p != pixels.front(); });
  }
  // Focus in the text area and the caret at the end of its text.
  void caretToEnd() {
    pressAt(textArea());
    key(rt::keys::kEnd, true);
  }
};

TEST_F(LongNoteTest, OpensShowsScrollsTakesEditsAndIsSaved) {
  const std::string note = longNote();
  writeRecord({{"1", "short"}, {"long", note}});
  open();
  ASSERT_EQ(selectedLabel(), "long");
  ASSERT_EQ(textArea().text(), note);
  // Every line of the note and more: the long paragraphs wrap.
  const int lines = textArea().numLines();
  EXPECT_GT(lines, static_cast<int>(std::count(note.begin(), note.end(), '\n')) + 1);
  EXPECT_TRUE(bar().visible());
  EXPECT_NEAR(bar().thumbLength(), thumbLength(lines), 1e-9);
  EXPECT_EQ(textArea().scrollV(), 1);
  const std::vector<std::uint32_t> top = shownText();
  EXPECT_TRUE(inked(top));

  // The line buttons and the thumb scroll it.
  for (int i = 0; i < 3; ++i) ts.releaseNamed("sb_down");
  EXPECT_EQ(textArea().scrollV(), 4);
  rt::MovieClip& thumb = *bar().thumb();
  rt::Point grip = ts.centreOf(thumb);
  double room = 400 - bar().thumbLength();
  ts.press(grip.x, grip.y);
  ts.move(grip.x, grip.y + room / 2);
  ts.frames(1);
  ts.release(grip.x, grip.y + room / 2);
  EXPECT_EQ(textArea().scrollV(),
            scrollForThumb(thumb.y(), textArea().maxScrollV(), bar().thumbLength()));
  EXPECT_NEAR(textArea().scrollV(), textArea().maxScrollV() / 2.0, textArea().maxScrollV() * 0.01);
  const std::vector<std::uint32_t> middle = shownText();
  EXPECT_TRUE(inked(middle));
  EXPECT_NE(middle, top);

  // Edits in the middle and at the end, each in view as it is typed.
  std::string edited = note;
  int at = static_cast<int>(note.find("\n30000. ")) + 1;
  pressAt(textArea());
  textArea().setSelection(at, at);
  ts.type("插入");
  edited.insert(static_cast<std::size_t>(at), "插入");
  EXPECT_LE(textArea().scrollV(), textArea().textLayout().lineOfIndex(at) + 1);
  EXPECT_GE(textArea().bottomScrollV(), textArea().textLayout().lineOfIndex(at) + 1);
  caretToEnd();
  key(rt::keys::kReturn);
  ts.type("最後一行");
  edited += "\n最後一行";
  EXPECT_EQ(textArea().text(), edited);
  EXPECT_EQ(tab(1).textContent, edited);
  EXPECT_EQ(textArea().scrollV(), textArea().maxScrollV());
  EXPECT_EQ(textArea().bottomScrollV(), textArea().numLines());
  const std::vector<std::uint32_t> end = shownText();

  click("close_wb");
  ASSERT_EQ(shellObject->saves.size(), 1u);
  EXPECT_EQ(shellObject->saves[0], (std::vector<RecordRow>{{"1", "short"}, {"long", edited}}));
  open();
  EXPECT_EQ(textArea().text(), edited);

  // What was shown is what a short note of the same lines shows.
  writeRecord({{"1", note.substr(0, note.find("\n40. "))}});
  open();
  EXPECT_EQ(shownText(), top);
  writeRecord({{"1", lastLines(edited, 40)}});
  open();
  caretToEnd();
  EXPECT_EQ(shownText(), end);
}

}  // namespace
}  // namespace lectern::whiteboard::testing
