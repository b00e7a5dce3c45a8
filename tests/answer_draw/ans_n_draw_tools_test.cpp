// The answer-and-draw page's tools: start-up, the brush and its empty stroke at the button, the
// palette, stickers, clear, the sub-page buttons, the tool hand-over and the clean-up.
#include <gtest/gtest.h>

#include "ans_draw_fixture.h"
#include "answer_draw/drawn_object.h"

namespace lectern::answer_draw::testing {
namespace {

using Kind = rt::GraphicsPath::Kind;

// The colour of the named stroke's line, or 0 without one.
std::uint32_t strokeColour(const rt::DisplayObject& stroke) {
  // The first stroked path decides. Objects that cannot hold a drawing, and the empty stroke left
  // by choosing the brush, both give 0.
  const auto* c = stroke.asContainer();
  if (!c || !c->drawing()) return 0;
  for (const auto& p : c->drawing()->paths())
    if (p.kind == Kind::Stroke) return p.line.color;
  return 0;
}

std::uint32_t markColour(rt::DisplayObject& penCursor) {
  auto mark = penCursor.asContainer()->childByName("clrMark");
  const auto* g = mark->asContainer()->drawing();
  // The last path is the one painted most recently. An unpainted mark gives a value other than 0,
  // so that it cannot pass for black, which palette entry 0 paints.
  return g && !g->paths().empty() ? g->paths().back().fill.color : 0xDEAD;
}

class AnsNDrawToolsTest : public AnsDrawTest {};

TEST(AnsNDrawNamesTest, DrawnObjectsAndStickerSuffixes) {
  struct Case {
    const char* name;
    bool drawn;
  };
  // "dmc" must match in full, while "immage" need only start the name, with the same letter case.
  // "1immage..." is the eraser's rectangle and does not count as a drawing.
  for (const Case& c : {Case{"dmc", true}, Case{"immage1767139200000", true}, Case{"immage", true},
                        Case{"1immage1767139200000", false}, Case{"dmc2", false},
                        Case{"Immage1", false}, Case{"rect1", false}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(isDrawnObject(c.name), c.drawn);
  }
  struct Suffix {
    const char* button;
    const char* suffix;
  };
  // The suffix is at most two characters after "photo": "photo123" gives "12". Characters are
  // counted, not bytes, so "樂器" comes through whole though each character takes three bytes in
  // UTF-8. An empty suffix is allowed.
  for (const Suffix& c : {Suffix{"photo01", "01"}, Suffix{"photo123", "12"}, Suffix{"photo1", "1"},
                          Suffix{"photo", ""}, Suffix{"photo樂器x", "樂器"}}) {
    SCOPED_TRACE(c.button);
    EXPECT_TRUE(isStickerButton(c.button));
    EXPECT_EQ(stickerSuffix(c.button), c.suffix);
  }
  EXPECT_FALSE(isStickerButton("Photo01"));
}

TEST_F(AnsNDrawToolsTest, StartUpHidesCursorsAndAnswerAndPaintsTheMarkRed) {
  const std::size_t from = mark();
  showFull();
  EXPECT_EQ(linesSince(from).size() >= 2u, true);
  const Lines lines = linesSince(from);
  // Other lines may come before the page's own start line, so it is searched for and the check
  // goes on from there.
  auto first = std::find(lines.begin(), lines.end(), "231231");
  ASSERT_NE(first, lines.end());
  EXPECT_EQ(*(first + 1), "[object MovieClip]");  // the colour mark's description
  EXPECT_EQ(controller().nowTool(), "mouse");
  EXPECT_FALSE(named("penCursor").visible());
  EXPECT_FALSE(named("eraserCursor").visible());
  EXPECT_FALSE(named("ans").visible());
  EXPECT_FALSE(named("hitMc").mouseEnabled());
  EXPECT_FALSE(named("sound_bgm").visible());
  EXPECT_EQ(markColour(named("penCursor")), 0xFF0000u);
  EXPECT_EQ(AnsNDraw::palette()[11], 0x00FF40u);
  EXPECT_EQ(AnsNDraw::palette()[27], 0x8000FFu);
  EXPECT_TRUE(drawn().empty());
}

TEST_F(AnsNDrawToolsTest, BrushLeavesAnEmptyStrokeAtTheButtonAndDrawsOnlyOverTheArea) {
  showFull();
  const std::size_t from = mark();
  tap("brushBtn");
  // Whatever tool was on is stopped first, then the new one is named, and only then is the pen
  // made.
  EXPECT_EQ(linesSince(from),
            (Lines{"stopTOOL", "_nowTool:brush", "creat new ColorPen", "[object MovieClip]"}));
  EXPECT_EQ(controller().nowTool(), "brush");
  EXPECT_TRUE(named("penCursor").visible());
  // The cursor is the last child and so lies on top. The newest stroke is therefore always looked
  // for at numChildren() - 2 in these tests.
  EXPECT_EQ(page->childAt(page->numChildren() - 1)->name(), "penCursor");
  // The choosing press already reached the pen: one empty stroke, right under the cursor.
  ASSERT_EQ(countNamed("dmc"), 1);
  EXPECT_EQ(strokesWithLines(), 0);
  EXPECT_EQ(page->childAt(page->numChildren() - 2)->name(), "dmc");

  // This adds a second "dmc" object. Only strokes with lines are counted, so the empty one does
  // not matter.
  drag(200, 200, 400, 300);
  EXPECT_EQ(strokesWithLines(), 1);
  EXPECT_EQ(strokeColour(*page->childAt(page->numChildren() - 2)), 0xFF0000u);

  // Outside the drawing area nothing is drawn.
  drag(20, 500, 90, 580);
  EXPECT_EQ(strokesWithLines(), 1);
}

TEST_F(AnsNDrawToolsTest, RepeatedToolPresses) {
  showFull();
  tap("brushBtn");
  // The address is kept to show that pressing the brush again keeps the same pen and does not
  // build another.
  const drawing::ColorPen* pen = controller().pen();
  std::size_t from = mark();
  tap("brushBtn");
  EXPECT_EQ(linesSince(from), Lines{});  // the pen's own stroke start logs nothing
  EXPECT_EQ(controller().pen(), pen);

  tap("eraserBtn");
  from = mark();
  // Press and release are apart here, unlike in tap(), because the rectangle exists only between
  // them.
  t.move(760, 130);
  t.press(760, 130);
  // The press first stops and restarts the eraser, then starts a rectangle at the press.
  EXPECT_EQ(linesSince(from), (Lines{"stopTOOL", "_nowTool:eraser"}));
  EXPECT_EQ(countNamed("1immage"), 1);
  EXPECT_TRUE(named("eraserCursor").visible());
  EXPECT_DOUBLE_EQ(named("eraserCursor").x(), 760);
  t.release(760, 130);
  // A rectangle that was never dragged out is removed on release.
  EXPECT_EQ(countNamed("1immage"), 0);
}

TEST_F(AnsNDrawToolsTest, PaletteColoursTheMarkAndTheNextStrokeOnly) {
  showFull();
  // With no tool on only the mark changes; the brush then draws in the colour.
  tap("clrBoard.cBox_11");
  EXPECT_EQ(controller().nowColor(), 0x00FF40u);
  EXPECT_EQ(markColour(named("penCursor")), 0x00FF40u);
  tap("brushBtn");
  drag(200, 200, 300, 200);
  // Held on to, since the next stroke takes its place just under the cursor.
  const auto first = page->childAt(page->numChildren() - 2);
  EXPECT_EQ(strokeColour(*first), 0x00FF40u);

  tap("clrBoard.cBox_2");
  drag(200, 300, 300, 300);
  EXPECT_EQ(strokeColour(*page->childAt(page->numChildren() - 2)), 0xFF0000u);
  // A stroke keeps the colour it was drawn in; a new choice reaches only the strokes that follow.
  EXPECT_EQ(strokeColour(*first), 0x00FF40u);

  // Entry 0 holds no colour: black.
  tap("clrBoard.cBox_0");
  EXPECT_EQ(controller().nowColor(), 0x000000u);
  EXPECT_EQ(markColour(named("penCursor")), 0x000000u);
}

TEST_F(AnsNDrawToolsTest, StickerFromTheBrushPlacesWithoutDrawingAndMovesUnderTheMouseOnly) {
  showFull();
  tap("brushBtn");
  // Choosing the brush has already left an empty stroke, so later checks compare with this count.
  const int strokesBefore = countNamed("dmc");
  const std::size_t from = mark();
  t.move(750, 330);
  // The sticker is made on the press and follows the pointer until the release, so this one press
  // has to stop the brush without starting a stroke.
  t.press(750, 330);
  EXPECT_EQ(linesSince(from), (Lines{"stopTOOL", "_nowTool:mouse"}));
  EXPECT_EQ(controller().nowTool(), "mouse");
  ASSERT_EQ(countNamed("immage"), 1);
  auto sticker = drawn().back();
  EXPECT_TRUE(sticker->name().starts_with("immage"));
  // Dropped outside hitMc: it stays there.
  t.move(50, 520);
  t.release(50, 520);
  // A new sticker's origin lies right at the pointer, with no offset.
  EXPECT_DOUBLE_EQ(sticker->x(), 50);
  EXPECT_DOUBLE_EQ(sticker->y(), 520);
  EXPECT_EQ(countNamed("dmc"), strokesBefore);

  // Under the mouse tool a press moves it, keeping the offset.
  drag(55, 525, 305, 225);
  EXPECT_DOUBLE_EQ(sticker->x(), 300);
  EXPECT_DOUBLE_EQ(sticker->y(), 220);

  // Under the brush a press on it draws and leaves it where it is.
  tap("brushBtn");
  drag(300, 220, 400, 260);
  EXPECT_DOUBLE_EQ(sticker->x(), 300);
  EXPECT_GE(strokesWithLines(), 1);
}

TEST_F(AnsNDrawToolsTest, StickerWithoutItsSymbolOnlySwitchesToTheMouse) {
  showFull();
  tap("eraserBtn");
  const std::size_t from = mark();
  tap("photo02");
  // The tool changes before the symbol is looked up, so a missing sticker still ends with the
  // mouse tool. The symbol's name is "sticker" with the button's suffix, here "02".
  EXPECT_EQ(linesSince(from),
            (Lines{"stopTOOL", "_nowTool:mouse", "Error : 元件庫沒有 sticker02 元件,無法黏貼"}));
  EXPECT_EQ(countNamed("immage"), 0);
  EXPECT_EQ(controller().nowTool(), "mouse");
}

TEST_F(AnsNDrawToolsTest, ClearRemovesDrawingsOnlyAndKeepsTheAnswer) {
  showFull();
  const std::size_t from = mark();
  const int before = page->numChildren();
  // With nothing drawn, a clear logs nothing and takes no child off the page.
  tap("clearBtn");
  EXPECT_EQ(linesSince(from), Lines{});
  EXPECT_EQ(page->numChildren(), before);

  tap("btn_ans");
  ASSERT_TRUE(named("ans").visible());
  // The sticker comes first because placing it switches to the mouse tool; the brush must be on
  // when the clear button is pressed.
  tap("photo01");
  tap("brushBtn");
  drag(200, 200, 300, 300);
  ASSERT_FALSE(drawn().empty());
  tap("clearBtn");
  // The brush is on: the clearing press itself starts one empty stroke after the clear.
  EXPECT_EQ(drawn().size(), 1u);
  EXPECT_EQ(countNamed("immage"), 0);
  EXPECT_EQ(strokesWithLines(), 0);
  EXPECT_TRUE(named("ans").visible());
  EXPECT_EQ(controller().nowTool(), "brush");
}

TEST_F(AnsNDrawToolsTest, SubPageButtonsLogTheKindAndChangePagePlainly) {
  struct Case {
    const char* tool;  // the button that sets the tool first, or nullptr
    const char* button;
    const char* line;
    const char* call;
  };
  // The figure ending each logged line is the tool in use at the press: 1 for the brush, 2 for the
  // eraser, 0 for the mouse. The page change itself carries only the page's name.
  const Case cases[] = {
      {"brushBtn", "btn_down", "開啟content42頁面，種類為1", "@changePage content42"},
      {"eraserBtn", "btn_up", "開啟content4頁面，種類為2", "@changePage content4"},
      {nullptr, "btn_down", "開啟content42頁面，種類為0", "@changePage content42"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    showFull();
    if (c.tool) {
      tap(c.tool);
      t.move(0, 599);
    }
    const std::size_t from = mark();
    tap(c.button);
    const Lines lines = linesSince(from);
    // Both lines are looked for anywhere, because the press can make the tool in use log lines of
    // its own.
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.call), lines.end());
    holder->removeChild(page);
  }
}

TEST_F(AnsNDrawToolsTest, SubPageButtonsOffTheShellOnlyLog) {
  show(art());
  holder->removeChild(page);
  // Directly on the stage the page has no shell around it to take the page change, so the button's
  // log line is all that is left.
  t.stage().addChild(page);
  const std::size_t from = mark();
  tap("btn_down");
  EXPECT_EQ(linesSince(from), Lines{"開啟content42頁面，種類為0"});
}

TEST_F(AnsNDrawToolsTest, HandOverSelectsTheBrushAtThePointer) {
  // The pointer is placed before the page exists. The cursor must then appear there at once,
  // without waiting for a move.
  t.move(400, 300);
  const std::size_t from = mark();
  showFull();
  page->specialOne();
  const Lines lines = linesSince(from);
  auto at = std::find(lines.begin(), lines.end(), "231231");
  ASSERT_NE(at, lines.end());
  // Searching on from the start line also proves the order: the page's start-up comes first, then
  // the hand-over.
  auto handOver = std::find(at, lines.end(), "specOne");
  ASSERT_NE(handOver, lines.end());
  EXPECT_EQ(Lines(handOver, handOver + 3), (Lines{"specOne", "stopTOOL", "_nowTool:brush"}));
  EXPECT_EQ(controller().nowTool(), "brush");
  EXPECT_TRUE(named("penCursor").visible());
  EXPECT_DOUBLE_EQ(named("penCursor").x(), 400);
  EXPECT_DOUBLE_EQ(named("penCursor").y(), 300);
}

TEST_F(AnsNDrawToolsTest, HandOverWithoutTheButtonOnlyLogs) {
  // The hand-over works through the tool's button. On a page drawn without it only the line is
  // logged, and the tool stays as it was.
  show(art({"eraserBtn"}));
  std::size_t from = mark();
  page->specialTwo();
  EXPECT_EQ(linesSince(from), Lines{"specTwo"});
  EXPECT_EQ(controller().nowTool(), "mouse");
  holder->removeChild(page);

  show(art({"brushBtn"}));
  from = mark();
  page->specialOne();
  EXPECT_EQ(linesSince(from), Lines{"specOne"});
}

TEST_F(AnsNDrawToolsTest, ExitWithTheEraserMidRectangleLeavesNothingBehind) {
  showFull();
  // A sticker, a stroke and a half-drawn eraser rectangle are all on the page when it leaves, so
  // the clean-up has each kind to remove.
  tap("photo01");
  tap("brushBtn");
  drag(200, 200, 300, 300);
  tap("eraserBtn");
  t.move(150, 100);
  t.press(150, 100);
  t.move(160, 120);
  ASSERT_EQ(countNamed("1immage"), 1);
  // The cursor is held here, and the page below, so that both can still be looked at after the
  // removal.
  auto eraser = page->childByName("eraserCursor");
  auto keep = page;
  const std::size_t from = mark();
  holder->removeChild(page);
  const Lines lines = linesSince(from);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "stopTOOL"), lines.end());
  EXPECT_FALSE(eraser->visible());
  // Besides being hidden, the cursor is parked off the stage.
  EXPECT_DOUBLE_EQ(eraser->x(), -100);
  EXPECT_EQ(countNamed("dmc") + countNamed("immage") + countNamed("1immage"), 0);
  // Nothing listens on the stage for the rectangle any longer.
  t.move(400, 400);
  // Moving and releasing would reach the rectangle's stage handlers if they were still attached,
  // after their page has gone.
  t.release(400, 400);
}

}  // namespace
}  // namespace lectern::answer_draw::testing
