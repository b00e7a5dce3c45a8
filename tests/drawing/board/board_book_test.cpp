// The sample book's drawing-board pages driven through the shell: section 2-2's third page opens
// the board, a stroke is drawn in a colour from the palette and recoloured with the bucket, the
// page is drawn to a picture for a look, and leaving it silences and empties the board; shapes
// and stickers stay through a print that fails; the recorder book's board magnifies and its
// colouring page colours.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "content/content_page.h"
#include "drawing/board/draw_board.h"
#include "runtime/backend/png_file.h"
#include "runtime/display/movie_clip.h"
#include "runtime/graphics/cairo_ptr.h"
#include "runtime/graphics/pixels.h"
#include "runtime/media/clip_sound_bridge.h"
#include "runtime/platform/file_io.h"
#include "runtime/platform/pdf_print_device.h"
#include "runtime/render/stage_renderer.h"
#include "support/book_session.h"

namespace lectern::drawing::board {
namespace {

class BoardBookTest : public test::BookSessionTest {
 protected:
  BoardBookTest()
      : BookSessionTest({.documents = "board_book_documents",
                         .open = {"dir2", "section2", "content3"},
                         .timelineSounds = true}) {}

  void tap(const char* name) {
    rt::DisplayObject* o = t.pressNamed(name);
    ASSERT_TRUE(o) << name;
    const rt::Point c = t.centreOf(*o);
    t.release(c.x, c.y);
  }
  std::vector<rt::MovieClip*> drawnStrokes() {
    std::vector<rt::MovieClip*> out;
    auto board = page()->childAs<rt::MovieClip>("printContainer");
    for (const auto& child : board->children()) {
      auto* s = dynamic_cast<rt::MovieClip*>(child.get());
      if (s && s->name() == "dmc" && s->drawing() && !s->drawing()->paths().empty() &&
          s->drawing()->paths().front().commands.size() > 1)
        out.push_back(s);
    }
    return out;
  }
  // The stage drawn whole; written beside the tests for a look.
  rt::SurfacePtr snapshot(const char* file) {
    rt::SurfacePtr s = rt::makeImageSurface(800, 600);
    rt::ContextPtr cr = rt::makeContext(s.get());
    rt::StageRenderer renderer;
    renderer.drawWhole(cr.get(), t.stage(), {});
    cairo_surface_flush(s.get());
    std::string error;
    EXPECT_TRUE(rt::writePng(s.get(), std::string(LECTERN_BUILD_DIR) + "/" + file, error)) << error;
    return s;
  }
  static std::uint32_t rgbAt(cairo_surface_t* s, int x, int y) {
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    return rt::unpremultiply(row[x]) & 0xFFFFFF;
  }
};

TEST_F(BoardBookTest, TheBoardPageDrawsAStrokeInAPickedColourAndTheBucketRecoloursIt) {
  ASSERT_NE(page(), nullptr);
  ASSERT_EQ(page()->controllerClass(), "DrawBoard");
  auto& board = dynamic_cast<DrawBoard&>(*page()->controller());
  EXPECT_FALSE(t.logs().containsSubstring("Error")) << ::testing::PrintToString(t.logs().lines());
  EXPECT_EQ(sounds.playingChannels(), 2);  // the music and the explanation

  tap("clrBoard.cBox_18");
  EXPECT_EQ(board.nowColor(), 0x0080FFu);
  tap("brushBtn");
  ASSERT_EQ(board.nowTool(), "brush");
  EXPECT_TRUE(page()->childByName("brush_mc")->visible());
  snapshot("board_book_panel.png");
  t.move(200, 250);
  t.press(200, 250);
  for (int i = 1; i <= 20; ++i) t.move(200 + i * 10, 250 + (i % 2) * 40);
  t.release(400, 250);
  ASSERT_EQ(drawnStrokes().size(), 1u);
  EXPECT_FALSE(page()->childByName("brush_mc")->visible());
  t.move(700, 560);
  rt::SurfacePtr drawn = snapshot("board_book_stroke.png");
  EXPECT_EQ(rgbAt(drawn.get(), 200, 250), 0x0080FFu);

  tap("clrBoard.cBox_2");
  tap("bucketBtn");
  t.press(201, 251);  // on the stroke, by its start
  t.release(201, 251);
  t.move(700, 560);
  rt::SurfacePtr filled = snapshot("board_book_bucket.png");
  EXPECT_EQ(rgbAt(filled.get(), 200, 250), 0xFF0000u);

  pressAndLoad("backPrev");
  EXPECT_EQ(shell().cycle()->navigation().nowPage, "section2");
  EXPECT_EQ(sounds.playingChannels(), 0);
}

TEST_F(BoardBookTest, ShapesStickersAndTheEraserWorkOnTheBookPage) {
  ASSERT_NE(page(), nullptr);
  auto& board = dynamic_cast<DrawBoard&>(*page()->controller());
  auto container = page()->childAs<rt::MovieClip>("printContainer");
  auto placed = [&] {
    int n = 0;
    for (const auto& c : container->children()) n += c->name().starts_with("immage");
    return n;
  };
  // A circle: the shape button, the picker, then a drag on the board.
  ASSERT_TRUE(t.releaseNamed("shape_btn"));
  ASSERT_TRUE(t.releaseNamed("shape_btn"));
  ASSERT_TRUE(page()->childByName("shape_mc")->visible());
  snapshot("board_book_picker.png");
  tap("shape_mc.btn_circle");
  EXPECT_EQ(board.drawStr, "circle");
  t.press(200, 300);
  t.move(230, 300);
  t.move(240, 330);
  t.release(240, 330);
  EXPECT_EQ(placed(), 1);
  // A sticker dropped on the board.
  ASSERT_TRUE(t.pressNamed("photo1"));
  t.move(450, 250);
  t.release(450, 250);
  EXPECT_EQ(placed(), 2);
  EXPECT_EQ(board.nowTool(), "mouse");
  t.move(700, 560);
  snapshot("board_book_placed.png");
  // A print that fails ("Print to File" into a folder that takes no file) keeps them both.
  {
    const auto folder = std::filesystem::path(LECTERN_BUILD_DIR) / "board_book_read_only";
    std::filesystem::create_directories(folder);
    rt::WriteFailPoint readOnly(folder, EROFS);
    rt::PdfPrintDevice printer(folder / "board.pdf", true);
    rt::PrintDeviceOverride use(printer);
    tap("printBtn");
  }
  EXPECT_EQ(placed(), 2);
  EXPECT_TRUE(t.logs().containsSubstring("drawing board: not printed"));
  // The eraser over the circle only.
  tap("eraserBtn");
  t.press(150, 250);
  t.move(260, 360);
  t.release(260, 360);
  EXPECT_EQ(placed(), 1);
  EXPECT_FALSE(t.logs().containsSubstring("Error")) << ::testing::PrintToString(t.logs().lines());
}

// The recorder book of section 2-1: its drawing board opens the zoom views with the magnifier,
// and its colouring page colours the recorder in the colour of the box chosen.
TEST_F(BoardBookTest, TheRecorderBookMagnifiesThenColours) {
  changePages({"section1", "content43"});
  ASSERT_EQ(page()->controllerClass(), "DrawBoard");
  auto big = page()->childAs<rt::MovieClip>("bigMc");
  ASSERT_TRUE(big);
  EXPECT_FALSE(big->visible());
  tap("btn_mag");
  EXPECT_TRUE(page()->childByName("mag")->visible());
  // A press where each control stands: the view's buttons go with the frame they stand on.
  auto pressAt = [&](const char* name) {
    const rt::Point c = t.centreOf(*t.find(name));
    t.move(c.x, c.y);
    t.press(c.x, c.y);
    t.release(c.x, c.y);
  };
  pressAt("touch1");
  EXPECT_TRUE(big->visible());
  EXPECT_EQ(big->currentFrame(), 1);
  pressAt("bigMc.nextBtn");
  EXPECT_EQ(big->currentFrame(), 2);
  tap("bigMc.closeBtn");
  EXPECT_FALSE(big->visible());

  changePages({"content45"});
  ASSERT_EQ(page()->controllerClass(), "fakeBucket");
  auto board = page()->childAs<rt::MovieClip>("printContainer");
  auto recorder = board->childAs<rt::MovieClip>("cake");
  ASSERT_TRUE(recorder);
  EXPECT_EQ(recorder->currentFrame(), 18);
  // The picture starts as an outline to colour; the bucket's first press, before any box is
  // chosen, paints the colour that its cursor shows (the board's start colour, red).
  const rt::Point body = recorder->localToGlobal({230, 150});  // on its body, clear of the holes
  auto colourOfBody = [&](const char* file) {
    t.move(700, 590);  // the cursor out of the way
    rt::SurfacePtr s = snapshot(file);
    return rgbAt(s.get(), static_cast<int>(body.x), static_cast<int>(body.y));
  };
  EXPECT_EQ(colourOfBody("board_book_colouring_start.png"), 0xFFFFFFu);
  tap("bucketBtn");
  t.press(body.x, body.y);
  t.release(body.x, body.y);
  EXPECT_EQ(colourOfBody("board_book_colouring_first.png"), 0xFF0000u);
  tap("clrBoard.cBox_7_c_7");
  t.press(body.x, body.y);
  t.release(body.x, body.y);
  EXPECT_EQ(recorder->currentFrame(), 7);
  tap("clearBtn");
  EXPECT_EQ(recorder->currentFrame(), 18);
  EXPECT_EQ(colourOfBody("board_book_colouring_cleared.png"), 0xFFFFFFu);
  EXPECT_FALSE(t.logs().containsSubstring("Error"));
}

}  // namespace
}  // namespace lectern::drawing::board
