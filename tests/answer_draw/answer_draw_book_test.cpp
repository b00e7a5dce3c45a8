// The sample book's answer-and-draw pages of section 2-3 driven through the shell: drawing,
// stickers, the answer, pieces and the sounds on the first page, paging to a sub-page with the
// brush on (the new page starts with the mouse tool), and each page drawn to a picture for a
// look (written under the build folder).
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "answer_draw/ans_n_draw.h"
#include "answer_draw/draw_main.h"
#include "content/content_page.h"
#include "runtime/backend/png_file.h"
#include "runtime/display/movie_clip.h"
#include "runtime/graphics/cairo_ptr.h"
#include "runtime/media/clip_sound_bridge.h"
#include "runtime/media/sound_channel.h"
#include "runtime/platform/file_io.h"
#include "runtime/platform/pdf_print_device.h"
#include "runtime/render/stage_renderer.h"
#include "support/book_session.h"

namespace lectern::answer_draw {
namespace {

const std::filesystem::path kShots = std::filesystem::path(LECTERN_BUILD_DIR) / "answer_draw_pages";

class AnswerDrawBookTest : public test::BookSessionTest {
 protected:
  AnswerDrawBookTest()
      : BookSessionTest({.documents = "answer_draw_book_documents",
                         .open = {"dir2", "section3"},
                         .timelineSounds = true}) {}

  AnsNDraw& controller() {
    auto* c = page() ? dynamic_cast<AnsNDraw*>(page()->controller()) : nullptr;
    EXPECT_NE(c, nullptr);
    return *c;
  }
  rt::DisplayObject& named(const char* name) {
    auto c = page()->childByName(name);
    EXPECT_NE(c, nullptr) << name;
    return *c;
  }
  void tap(const char* name) {
    rt::DisplayObject* at = t.pressNamed(name);
    ASSERT_NE(at, nullptr) << name;
    const rt::Point c = t.centreOf(*at);
    t.release(c.x, c.y);
  }
  void drag(double x0, double y0, double x1, double y1) {
    t.move(x0, y0);
    t.press(x0, y0);
    for (int i = 1; i <= 4; ++i) t.move(x0 + (x1 - x0) * i / 4, y0 + (y1 - y0) * i / 4);
    t.release(x1, y1);
  }
  int countNamed(std::string_view prefix) {
    int n = 0;
    for (const auto& c : page()->children()) n += c->name().starts_with(prefix) ? 1 : 0;
    return n;
  }
  // The stage as it looks now, written as a picture; false when it cannot be written.
  bool shoot(const std::string& file) {
    std::filesystem::create_directories(kShots);
    rt::SurfacePtr s = rt::makeImageSurface(800, 600);
    rt::ContextPtr cr = rt::makeContext(s.get());
    rt::StageRenderer renderer;
    renderer.drawWhole(cr.get(), t.stage(), {});
    cairo_surface_flush(s.get());
    std::string error;
    const bool ok = rt::writePng(s.get(), (kShots / file).string(), error);
    EXPECT_TRUE(ok) << error;
    return ok;
  }
  // The colour at a stage point of a fresh drawing of the stage.
  std::uint32_t colourAt(int x, int y) {
    rt::SurfacePtr s = rt::makeImageSurface(800, 600);
    rt::ContextPtr cr = rt::makeContext(s.get());
    rt::StageRenderer renderer;
    renderer.drawWhole(cr.get(), t.stage(), {});
    cairo_surface_flush(s.get());
    const auto* data = cairo_image_surface_get_data(s.get());
    const int stride = cairo_image_surface_get_stride(s.get());
    return *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4) & 0xFFFFFF;
  }
};

TEST_F(AnswerDrawBookTest, TheFirstPageDrawsPlacesAnswersAndTurns) {
  pressAndLoad("content1");
  ASSERT_NE(page(), nullptr);
  ASSERT_EQ(page()->controllerClass(), "AnsNDraw");
  EXPECT_TRUE(t.logs().contains("231231"));
  EXPECT_TRUE(controller().edition().pieces);
  EXPECT_TRUE(controller().edition().scaleKeeping);
  ASSERT_TRUE(shoot("5-2-3-1_start.png"));

  t.advance(600);
  EXPECT_TRUE(controller().explainPlaying());
  EXPECT_TRUE(controller().bgmPlaying());

  // A blue line across the drawing area.
  tap("clrBoard.cBox_18");
  tap("brushBtn");
  drag(100, 250, 300, 300);
  EXPECT_EQ(colourAt(200, 275), 0x0080FFu);
  EXPECT_GE(countNamed("dmc"), 2);  // the empty stroke at the button, and the line

  // A sticker placed on the sheet; the brush has stopped.
  t.move(655, 375);
  t.press(655, 375);
  t.move(450, 200);
  t.release(450, 200);
  EXPECT_EQ(controller().nowTool(), "mouse");
  EXPECT_EQ(countNamed("immage"), 1);

  // A card dragged and turned.
  auto& card = named("rect1");
  drag(140, 440, 200, 380);
  EXPECT_DOUBLE_EQ(card.x(), 200);
  EXPECT_TRUE(named("rotationBtn").visible());
  tap("rotationBtn");
  EXPECT_DOUBLE_EQ(card.rotation(), 45);
  ASSERT_TRUE(shoot("5-2-3-1_drawn.png"));

  // The answer clears the drawings and the pieces go home.
  tap("btn_ans");
  EXPECT_TRUE(named("ans").visible());
  EXPECT_EQ(countNamed("immage"), 0);
  EXPECT_DOUBLE_EQ(card.x(), 140);
  EXPECT_DOUBLE_EQ(card.rotation(), 0);
  ASSERT_TRUE(shoot("5-2-3-1_answer.png"));
  tap("btn_ans");
  EXPECT_FALSE(named("ans").visible());

  // The read-aloud and praise sounds are in the page's library.
  tap("btn_vol");
  tap("goodBtn");
  EXPECT_TRUE(controller().readAloudPlaying());
  EXPECT_TRUE(controller().goodChannel() && controller().goodChannel()->playing());
  EXPECT_FALSE(t.logs().containsSubstring("Error")) << ::testing::PrintToString(t.logs().lines());

  pressAndLoad("backPrev");
  EXPECT_EQ(nowPage(), "section3");
  EXPECT_EQ(sounds.playingChannels(), 0);
}

TEST_F(AnswerDrawBookTest, PagingWithTheBrushOnOpensTheSubPageWithTheMouseTool) {
  pressAndLoad("content4");
  ASSERT_EQ(page()->controllerClass(), "AnsNDraw");
  EXPECT_FALSE(controller().edition().pieces);
  tap("brushBtn");
  t.logs().clear();
  pressAndLoad("btn_down");
  EXPECT_TRUE(t.logs().contains("開啟content41頁面，種類為1"));
  EXPECT_EQ(nowPage(), "content41");
  ASSERT_EQ(page()->loadItem(), "content41");
  EXPECT_EQ(controller().nowTool(), "mouse");
  EXPECT_FALSE(controller().edition().startUpLog);
  EXPECT_FALSE(t.logs().contains("231231"));
  ASSERT_TRUE(shoot("5-2-3-41.png"));

  tap("eraserBtn");
  t.logs().clear();
  pressAndLoad("btn_up");
  EXPECT_TRUE(t.logs().contains("開啟content4頁面，種類為2"));
  EXPECT_EQ(page()->loadItem(), "content4");
}

TEST_F(AnswerDrawBookTest, EveryPageOfTheSectionStartsCleanly) {
  for (const char* name : {"content1", "content2", "content3", "content4"}) {
    SCOPED_TRACE(name);
    t.logs().clear();
    pressAndLoad(name);
    ASSERT_NE(page(), nullptr);
    EXPECT_EQ(page()->controllerClass(), "AnsNDraw");
    t.advance(3000);
    EXPECT_TRUE(t.logs().contains("explainEnd"));
    EXPECT_FALSE(t.logs().containsSubstring("Error")) << ::testing::PrintToString(t.logs().lines());
    // The brush draws over each sheet.
    tap("brushBtn");
    drag(120, 300, 320, 320);
    ASSERT_TRUE(shoot("5-2-3-" + std::string(name).substr(7) + ".png"));
    pressAndLoad("backPrev");
    ASSERT_EQ(nowPage(), "section3");
  }
}

TEST_F(AnswerDrawBookTest, TheLastPageDrawsOnAPictureWithShelfClockAndPrint) {
  pressAndLoad("content5");
  ASSERT_NE(page(), nullptr);
  ASSERT_EQ(page()->controllerClass(), "DrawMain");
  auto& draw = dynamic_cast<DrawMain&>(*page()->controller());
  EXPECT_TRUE(t.logs().contains("畫布帶圖"));
  ASSERT_TRUE(shoot("5-2-3-5_start.png"));

  // A green line over the picture.
  tap("clrBoard.cBox_7");
  tap("brushBtn");
  drag(100, 420, 300, 440);
  EXPECT_EQ(colourAt(200, 430), 0x00FF00u);

  // The shelf scrolls; a sticker from it goes on the picture, another off it is dropped.
  auto& shelf = named("itemGroup");
  const double top = shelf.y();
  tap("arrowDown");
  t.advance(1100);
  EXPECT_LT(shelf.y(), top);
  EXPECT_TRUE(named("arrowUp").visible());
  tap("arrowUp");
  t.advance(1100);
  EXPECT_DOUBLE_EQ(shelf.y(), 356);  // the window's top
  for (const rt::Point drop : {rt::Point{300, 300}, rt::Point{700, 560}}) {
    t.move(655, 390);
    t.press(655, 390);
    t.move(drop.x, drop.y);
    t.release(drop.x, drop.y);
  }
  EXPECT_EQ(draw.nowTool(), "mouse");
  EXPECT_EQ(countNamed("immage"), 1);

  // The minute hand set to 3 o'clock.
  auto& minute = named("minArrow");
  t.move(480, 215);
  t.press(480, 215);
  t.move(560, 270);
  t.frames(1);
  t.release(560, 270);
  EXPECT_NEAR(minute.rotation(), 90, 1e-6);
  ASSERT_TRUE(shoot("5-2-3-5_drawn.png"));

  // A print that fails ("Print to File" into a folder that takes no file) keeps the page.
  {
    const auto folder = kShots / "read_only";
    std::filesystem::create_directories(folder);
    rt::WriteFailPoint readOnly(folder, EROFS);
    rt::PdfPrintDevice printer(folder / "5-2-3-5_print.pdf", true);
    rt::PrintDeviceOverride use(printer);
    tap("printBtn");
  }
  EXPECT_EQ(countNamed("immage"), 1);
  EXPECT_EQ(colourAt(200, 430), 0x00FF00u);
  EXPECT_TRUE(t.logs().containsSubstring("drawing: not printed"));

  // The read-aloud plays; print sends the picture area and clears.
  tap("btn_vol");
  EXPECT_TRUE(draw.readAloudPlaying());
  const auto pdf = kShots / "5-2-3-5_print.pdf";
  std::filesystem::remove(pdf);
  rt::PdfPrintDevice printer(pdf, true);
  rt::PrintDeviceOverride use(printer);
  tap("printBtn");
  EXPECT_TRUE(std::filesystem::exists(pdf));
  EXPECT_EQ(countNamed("immage"), 0);
  EXPECT_FALSE(t.logs().containsSubstring("Error")) << ::testing::PrintToString(t.logs().lines());
}

}  // namespace
}  // namespace lectern::answer_draw
