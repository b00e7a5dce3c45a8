// Drawing on a picture: start-up, the brush of width 7, the eraser only on the page's first
// frame, print (cancelled and completed), clear of the picture area and the page, the
// read-aloud with its pause and resume, paging with the tool hand-over, and the clean-up.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "ans_draw_fixture.h"
#include "answer_draw/draw_main.h"
#include "runtime/platform/file_io.h"
#include "runtime/platform/pdf_print_device.h"

namespace lectern::answer_draw::testing {
namespace {

// Runs the picture-drawing page through its buttons and judges it by the lines it logs, the
// children left on the page and the tool in hand. showPicture() builds the page from pictureArt()
// and puts it on stage; attribute, pageFrames and library are read for that, so a test sets them
// beforehand. mark() and linesSince() bracket an action, which keeps the lines of earlier steps
// out of the comparison. Tests that show several pages remove each one before the next, which also
// runs the controller's exit.
class DrawMainTest : public AnsDrawTest {
 protected:
  DrawMainTest() { attribute = "DrawWithPhoto"; }

  // The picture-drawing art: the answer-and-draw controls without the answer, stickers and
  // praise, with the picture area and the print button.
  std::vector<std::shared_ptr<rt::DisplayObject>> pictureArt(
      const std::set<std::string>& without = {}) {
    std::set<std::string> left = {"btn_ans", "ans", "goodBtn", "sound_bgm", "photo01", "photo02"};
    left.insert(without.begin(), without.end());
    auto all = art(left);
    // Over hitMc, under the controls: the picture.
    all.insert(all.begin() + 2, box("printContainer", 100, 50, 600, 400, 1, 0xDDEEFF));
    // The button is made here and not by art(), so leaving it out needs its own check.
    if (!without.count("printBtn")) all.push_back(box("printBtn", 720, 560, 60, 30));
    return all;
  }
  void showPicture(const std::set<std::string>& without = {}) { show(pictureArt(without)); }
  DrawMain& drawMain() {
    auto* c = dynamic_cast<DrawMain*>(page->controller());
    EXPECT_NE(c, nullptr);
    return *c;
  }
  // One stroke on the picture, then the print button pressed with `device` as the printer; the
  // lines logged from the press on.
  Lines drawAndPrint(rt::PrintDevice& device) {
    // The override lasts until this function returns, so it covers the button press below. The
    // mark is set after the drawing, which keeps the brush's own lines out of the result.
    rt::PrintDeviceOverride use(device);
    showPicture();
    tap("brushBtn");
    drag(200, 200, 300, 200);
    const std::size_t from = mark();
    tap("printBtn");
    return linesSince(from);
  }
  double strokeWidth() {
    // Takes the first "dmc" child that holds a path, passing over those with nothing drawn. With
    // no stroke at all it gives 0, which fails a width check instead of reading an empty list.
    for (const auto& c : page->children())
      if (c->name() == "dmc")
        if (auto* g = c->asContainer()->drawing(); g && !g->paths().empty())
          return g->paths().front().line.width;
    return 0;
  }
};

TEST_F(DrawMainTest, StartUpIsQuietAndHidesTheCursors) {
  const std::size_t from = mark();
  showPicture();
  const Lines lines = linesSince(from);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "畫布帶圖"), lines.end());
  EXPECT_EQ(std::find(lines.begin(), lines.end(), "231231"), lines.end());
  EXPECT_EQ(page->controllerClass(), "DrawMain");
  EXPECT_EQ(drawMain().nowTool(), "mouse");
  EXPECT_FALSE(named("penCursor").visible());
  EXPECT_FALSE(named("eraserCursor").visible());
  EXPECT_FALSE(named("hitMc").mouseEnabled());
  t.advance(1000);
  EXPECT_EQ(sounds.playingChannels(), 0);
  // No hand-over is received.
  page->specialOne();
  EXPECT_EQ(drawMain().nowTool(), "mouse");
}

TEST_F(DrawMainTest, BrushDrawsSevenWideAndRepeatedPresses) {
  showPicture();
  std::size_t from = mark();
  tap("brushBtn");
  EXPECT_EQ(linesSince(from), (Lines{"stopTOOL", "creat new ColorPen"}));
  drag(200, 200, 300, 260);
  EXPECT_EQ(strokesWithLines(), 1);
  EXPECT_DOUBLE_EQ(strokeWidth(), 7);
  from = mark();
  tap("brushBtn");
  // A second press on the brush does nothing, while a second press on the eraser below stops the
  // tool and takes it up again, so it logs a line and its cursor stays.
  EXPECT_EQ(linesSince(from), Lines{});
  tap("eraserBtn");
  from = mark();
  tap("eraserBtn");
  EXPECT_EQ(linesSince(from), Lines{"stopTOOL"});
  EXPECT_TRUE(named("eraserCursor").visible());
}

TEST_F(DrawMainTest, PaletteAppliesToTheNextStrokeOnly) {
  showPicture();
  tap("clrBoard.cBox_11");
  tap("brushBtn");
  drag(200, 200, 300, 200);
  tap("clrBoard.cBox_2");
  drag(200, 300, 300, 300);
  std::vector<std::uint32_t> colours;
  for (const auto& c : page->children())
    if (c->name() == "dmc")
      if (auto* g = c->asContainer()->drawing();
          g && g->paths().size() == 1 && g->paths()[0].commands.size() > 1)
        colours.push_back(g->paths()[0].line.color);
  // The first colour was picked before the brush was taken up, the second with the brush in hand.
  // Both count, and the earlier stroke keeps its colour.
  EXPECT_EQ(colours, (std::vector<std::uint32_t>{0x00FF40, 0xFF0000}));
}

TEST_F(DrawMainTest, EraserWorksOnlyOnTheFirstFrame) {
  // Must be set before the page is built, or there is no second frame to go to.
  pageFrames = 2;
  showPicture();
  page->gotoAndStop(1);
  tap("brushBtn");
  drag(200, 200, 300, 200);
  tap("eraserBtn");
  page->gotoAndStop(2);
  // The rectangle would enclose the stroke, which runs from x 200 to 300 at y 200. On frame 2 no
  // rectangle is even started.
  drag(150, 150, 350, 250);
  EXPECT_EQ(strokesWithLines(), 1);
  EXPECT_EQ(countNamed("1immage"), 0);
  // The eraser is not picked again: it stayed in hand on frame 2 and works once the page is back
  // on frame 1.
  page->gotoAndStop(1);
  drag(150, 150, 350, 250);
  EXPECT_EQ(strokesWithLines(), 0);
  // The picture lies under the erased rectangle but is no drawing, so it stays.
  EXPECT_NE(page->childByName("printContainer"), nullptr);
}

TEST_F(DrawMainTest, CancelledPrintKeepsTheDrawingWithTheMouseTool) {
  rt::PdfPrintDevice device(std::filesystem::path(LECTERN_BUILD_DIR) / "draw_main_cancel.pdf",
                            false);  // the user cancels
  // The tool is put away before the printer is asked, so even a cancelled print ends with the
  // mouse tool. The single line shows that nothing further ran.
  EXPECT_EQ(drawAndPrint(device), Lines{"stopTOOL"});
  EXPECT_EQ(drawMain().nowTool(), "mouse");
  EXPECT_FALSE(named("penCursor").visible());
  EXPECT_FALSE(named("eraserCursor").visible());
  EXPECT_EQ(strokesWithLines(), 1);
}

TEST_F(DrawMainTest, CompletedPrintSendsThePictureAreaAndClears) {
  const auto pdf = std::filesystem::path(LECTERN_BUILD_DIR) / "draw_main_print.pdf";
  std::filesystem::remove(pdf);
  rt::PdfPrintDevice device(pdf, true);
  // The second "stopTOOL" appears once the user has accepted, and "clear" follows only a print
  // that succeeded. Compare the cancelled print, which logs the first line alone, and the failed
  // one, which logs both but no "clear".
  EXPECT_EQ(drawAndPrint(device), (Lines{"stopTOOL", "stopTOOL", "clear"}));
  EXPECT_EQ(device.timesAsked(), 1);
  EXPECT_TRUE(std::filesystem::exists(pdf));
  EXPECT_EQ(strokesWithLines(), 0);
}

// "Print to File" into a folder that takes no file: the drawing stays, and the log says why in
// one line.
TEST_F(DrawMainTest, AFailedPrintKeepsTheDrawingAndSaysWhy) {
  const auto folder = std::filesystem::path(LECTERN_BUILD_DIR) / "draw_main_read_only";
  std::filesystem::create_directories(folder);
  // Makes writing into the folder fail with EROFS, whose system text is the "Read-only file
  // system" looked for below. It has to outlive the print.
  rt::WriteFailPoint readOnly(folder, EROFS);
  rt::PdfPrintDevice device(folder / "picture.pdf", true);
  const Lines lines = drawAndPrint(device);
  // Fatal on purpose: the lines are indexed next.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "stopTOOL");
  EXPECT_EQ(lines[1], "stopTOOL");
  EXPECT_TRUE(lines[2].starts_with("drawing: not printed")) << lines[2];
  EXPECT_NE(lines[2].find("Read-only file system"), std::string::npos) << lines[2];
  EXPECT_FALSE(std::filesystem::exists(folder / "picture.pdf"));
  EXPECT_EQ(strokesWithLines(), 1);
}

TEST_F(DrawMainTest, ClearTakesDrawingsFromThePictureAreaAndThePage) {
  showPicture();
  std::size_t from = mark();
  tap("clearBtn");
  // Clearing an empty page is allowed and logs the same line.
  EXPECT_EQ(linesSince(from), Lines{"clear"});
  auto area = page->childAs<rt::MovieClip>("printContainer");
  // These go straight into the picture area, while the brush stroke below lands on the page
  // itself, so one press has to sweep both places. Names are matched from their start: "immage1"
  // goes, but "1immage1" does not begin with "immage" and stays.
  area->addChild(box("dmc", 0, 0, 10, 10));
  area->addChild(box("immage1", 20, 0, 10, 10));
  area->addChild(box("1immage1", 40, 0, 10, 10));
  tap("brushBtn");
  drag(200, 200, 300, 200);
  tap("clearBtn");
  EXPECT_EQ(area->numChildren(), 1);  // the rectangle-named child is no drawing
  EXPECT_EQ(strokesWithLines(), 0);
  // Clearing leaves the tool in hand, unlike printing.
  EXPECT_EQ(drawMain().nowTool(), "brush");
}

TEST_F(DrawMainTest, SubPageButtonsHandTheToolOver) {
  struct Case {
    const char* tool;
    const char* button;
    const char* line;
    const char* call;
  };
  // The last number tells the next page which tool to take up: 1 for the brush, 2 for the eraser,
  // 0 when none was picked. The log line and the page change call must carry the same one.
  const Case cases[] = {
      {"brushBtn", "btn_down", "開啟content42頁面，種類為1", "@changePageWtihFunc content42 1"},
      {"eraserBtn", "btn_up", "開啟content4頁面，種類為2", "@changePageWtihFunc content4 2"},
      {nullptr, "btn_down", "開啟content42頁面，種類為0", "@changePageWtihFunc content42 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    showPicture();
    if (c.tool) {
      tap(c.tool);
      t.move(0, 599);
    }
    const std::size_t from = mark();
    tap(c.button);
    const Lines lines = linesSince(from);
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.call), lines.end());
    holder->removeChild(page);
  }
}

TEST_F(DrawMainTest, ReadAloudRestartsPausesAndEnds) {
  showPicture();
  tap("btn_vol");
  auto first = drawMain().readAloudChannel();
  ASSERT_TRUE(first && first->playing());
  EXPECT_EQ(first->sound()->name(), "sound_explain");
  t.advance(500);
  tap("btn_vol");
  EXPECT_FALSE(first->playing());
  t.advance(300);
  t.deactivate();
  EXPECT_EQ(sounds.playingChannels(), 0);
  t.activate();
  // The second press began a new channel from the start, so 300 ms have played since, not 800. The
  // pause keeps that position, and the channel is fetched again because the one in `first` was
  // stopped for good.
  EXPECT_NEAR(drawMain().readAloudChannel()->position(), 300, 2);
  const std::size_t from = mark();
  // Longer than the 300 ms already played leaves to go, so the end is sure to be reached, and it
  // is logged once.
  t.advance(kExplainMs);
  EXPECT_EQ(linesSince(from), Lines{"volEnd"});
  EXPECT_FALSE(drawMain().readAloudPlaying());
  // Once the sound has ended, a loss and return of focus must not start it again.
  t.deactivate();
  t.activate();
  EXPECT_EQ(sounds.playingChannels(), 0);
}

TEST_F(DrawMainTest, ReadAloudWithoutItsSound) {
  // The empty library has to be in place before the page is built. The press then logs the missing
  // sound and starts nothing.
  library = std::make_shared<rt::Library>();
  showPicture();
  const std::size_t from = mark();
  tap("btn_vol");
  EXPECT_EQ(linesSince(from), Lines{"Error : 元件庫沒有 sound_explain 元件,取消播放。"});
  EXPECT_FALSE(drawMain().readAloudPlaying());
}

TEST_F(DrawMainTest, ExitRunsToItsEndWithoutToolButtonsAndEndsARectangle) {
  // The exit clean-up must cope with controls that are not on the page and still reach its end.
  showPicture({"brushBtn", "eraserBtn", "clearBtn", "printBtn"});
  holder->removeChild(page);
  EXPECT_FALSE(named("penCursor").visible());

  showPicture();
  tap("eraserBtn");
  t.move(200, 200);
  t.press(200, 200);
  // No release follows, so the rectangle is still being dragged when the page goes, and the exit
  // has to remove it and hide the eraser cursor.
  t.move(250, 250);
  ASSERT_EQ(countNamed("1immage"), 1);
  holder->removeChild(page);
  EXPECT_EQ(countNamed("1immage"), 0);
  EXPECT_FALSE(named("eraserCursor").visible());
}

}  // namespace
}  // namespace lectern::answer_draw::testing
