// The pieces of the answer-and-draw page: dragging inside hitMc, the rotate button beside the
// rect piece last released over, 45-degree turns, move pieces with and without scale keeping,
// and every clear sending them home; then the editions' differences.
#include <gtest/gtest.h>

#include "ans_draw_fixture.h"

namespace lectern::answer_draw::testing {
namespace {

// The shared page art has no pieces of its own here, so these tests add two rect pieces, a
// half-scale move piece and the rotate button before the page is shown.
class AnsNDrawPiecesTest : public AnsDrawTest {
 protected:
  // An empty edition name gives the edition that keeps the scale of move pieces; "pieces" has the
  // same pieces without scale keeping.
  void showPieces(const std::string& edition = "") {
    auto all = art();
    all.push_back(box("rect1", 300, 200, 40, 40));
    all.push_back(box("rect2", 500, 300, 40, 40));
    auto move = box("move1", 200, 380, 60, 60);
    // Half scale tells the editions apart: with scale keeping, 0.5 is stored and a drag brings the
    // piece to 1; without it the piece stays at 0.5.
    move->setScaleX(0.5);
    move->setScaleY(0.5);
    all.push_back(move);
    all.push_back(box("rotationBtn", 0, 0, 20, 20));
    show(all, edition);
  }
  void dragPiece(double x0, double y0, double x1, double y1) { drag(x0, y0, x1, y1); }
};

TEST_F(AnsNDrawPiecesTest, SetUpStoresHomesAndHidesTheRotateButton) {
  showPieces();
  EXPECT_FALSE(named("rotationBtn").visible());
  // The home place is kept on the piece itself, as the properties oriX and oriY, and clearing
  // sends the piece back to it.
  EXPECT_DOUBLE_EQ(named("rect1").prop("oriX").number(), 300);
  EXPECT_DOUBLE_EQ(named("rect1").prop("oriY").number(), 200);
  EXPECT_DOUBLE_EQ(named("move1").prop("oriScaleX").number(), 0.5);
  EXPECT_TRUE(named("rect1").handCursor());
}

TEST_F(AnsNDrawPiecesTest, PressAndReleaseShowsTheButtonBesideThePiece) {
  showPieces();
  const std::size_t from = mark();
  dragPiece(310, 210, 310, 210);
  // The piece's own release handler logs first and the stage's second. A release off the piece
  // logs only the stage's line.
  EXPECT_EQ(linesSince(from), (Lines{"rectUp", "onStageRectUp"}));
  EXPECT_TRUE(named("rotationBtn").visible());
  // The button sits 25 right of and 25 above the piece's origin, not the pointer: 300 + 25 = 325
  // and 200 - 25 = 175.
  EXPECT_DOUBLE_EQ(named("rotationBtn").x(), 325);
  EXPECT_DOUBLE_EQ(named("rotationBtn").y(), 175);
}

TEST_F(AnsNDrawPiecesTest, DragIsHeldInsideTheDrawingArea) {
  showPieces();
  auto& piece = named("rect1");
  t.move(310, 210);
  t.press(310, 210);
  // Two jumps far past opposite corners, then a point inside. Holding the piece at the edge must
  // not use up the press offset of 10, so the last point gives 410 - 10 = 400 and 260 - 10 = 250.
  for (const rt::Point p : {rt::Point{-500, -500}, rt::Point{2000, 2000}, rt::Point{410, 260}}) {
    t.move(p.x, p.y);
    // The limits apply to the piece's origin: 100 to 700 across and 50 to 450 down.
    EXPECT_GE(piece.x(), 100);
    EXPECT_LE(piece.x(), 700);
    EXPECT_GE(piece.y(), 50);
    EXPECT_LE(piece.y(), 450);
  }
  EXPECT_DOUBLE_EQ(piece.x(), 400);  // the press offset is kept
  EXPECT_DOUBLE_EQ(piece.y(), 250);
  t.release(410, 260);
}

TEST_F(AnsNDrawPiecesTest, ReleaseOffThePieceEndsTheDragWithoutTheButton) {
  showPieces();
  auto& piece = named("rect1");
  const std::size_t from = mark();
  t.move(310, 210);
  t.press(310, 210);
  t.move(310, 10);  // the piece stops at y = 50, the pointer runs on
  t.release(310, 10);
  EXPECT_DOUBLE_EQ(piece.y(), 50);
  EXPECT_EQ(linesSince(from), Lines{"onStageRectUp"});
  EXPECT_FALSE(named("rotationBtn").visible());
  // A further move shows that the drag has really ended: still attached, the piece would follow to
  // y = 290.
  t.move(310, 300);
  EXPECT_DOUBLE_EQ(piece.y(), 50);
}

TEST_F(AnsNDrawPiecesTest, TurnsInStepsAndClearMakesUpright) {
  showPieces();
  // An odd starting angle shows that a turn adds 45 degrees to the present angle and does not snap
  // to multiples of 45.
  named("rect1").setRotation(30);
  // The press makes rect1 the piece that the button turns. The point still hits the turned piece:
  // 5, 5 from its origin is about 6.8, 1.8 along its own axes.
  dragPiece(305, 205, 305, 205);
  for (int i = 0; i < 3; ++i) tap("rotationBtn");
  // Three turns: 30 + 3 * 45 = 165.
  EXPECT_NEAR(named("rect1").rotation(), 165, 1e-9);
  for (int i = 0; i < 5; ++i) tap("rotationBtn");
  // Eight turns make a full circle, so the angle reads 30 again.
  EXPECT_NEAR(named("rect1").rotation(), 30, 1e-9);
  EXPECT_TRUE(named("rotationBtn").visible());
  // Moved as well as turned, so the clear has a place, an angle and a visible button to undo.
  dragPiece(305, 205, 405, 205);
  tap("clearBtn");
  EXPECT_DOUBLE_EQ(named("rect1").rotation(), 0);
  EXPECT_DOUBLE_EQ(named("rect1").x(), 300);
  EXPECT_FALSE(named("rotationBtn").visible());
}

TEST_F(AnsNDrawPiecesTest, ReleaseOverAnotherRectPieceMovesTheButtonThere) {
  showPieces();
  // rect1 dragged under the pointer onto rect2: the release lands on the top-most, rect2.
  named("rect2").parent()->setChildIndex(&named("rect2"), page->numChildren() - 1);
  dragPiece(305, 205, 505, 305);
  // Measured from rect2: 500 + 25 = 525. The dragged piece no longer decides where the button
  // goes.
  EXPECT_DOUBLE_EQ(named("rotationBtn").x(), 525);
  tap("rotationBtn");
  // The button turns the piece under the last release, even though another one was dragged.
  EXPECT_DOUBLE_EQ(named("rect2").rotation(), 45);
  EXPECT_DOUBLE_EQ(named("rect1").rotation(), 0);
}

TEST_F(AnsNDrawPiecesTest, MovePieceWithScaleKeepingTakesTheMouseAndItsNaturalSize) {
  showPieces();
  tap("brushBtn");
  // Choosing the brush has already left an empty stroke, so the count is compared with this one
  // and not with zero.
  const int strokes = countNamed("dmc");
  dragPiece(210, 390, 260, 390);
  // Pressing the piece switches from the brush to the mouse tool before the pen can start, so the
  // same drag adds no stroke.
  EXPECT_EQ(controller().nowTool(), "mouse");
  EXPECT_FALSE(named("penCursor").visible());
  EXPECT_EQ(countNamed("dmc"), strokes);
  EXPECT_DOUBLE_EQ(named("move1").scaleX(), 1);
  // The piece moves by the pointer's 50, from 200 to 250, while its scale changes.
  EXPECT_DOUBLE_EQ(named("move1").x(), 250);
  tap("clearBtn");
  EXPECT_DOUBLE_EQ(named("move1").scaleX(), 0.5);
  EXPECT_DOUBLE_EQ(named("move1").x(), 200);
  EXPECT_TRUE(named("move1").visible());
}

TEST_F(AnsNDrawPiecesTest, MovePieceWithoutScaleKeeping) {
  showPieces("pieces");
  EXPECT_FALSE(named("move1").hasProp("oriScaleX"));
  tap("brushBtn");
  dragPiece(210, 390, 260, 390);
  // Here the piece does not take the tool over, so the brush stays on and the press reaches the
  // pen too.
  EXPECT_EQ(controller().nowTool(), "brush");
  EXPECT_DOUBLE_EQ(named("move1").scaleX(), 0.5);
  EXPECT_GE(strokesWithLines(), 1);  // the drag drew too
  tap("clearBtn");
  // In this edition clearing hides the move piece besides sending it home; with scale keeping it
  // stays visible.
  EXPECT_FALSE(named("move1").visible());
  EXPECT_DOUBLE_EQ(named("move1").x(), 200);
  // The first press on the answer button leaves the move piece hidden, and the second brings it
  // back.
  tap("btn_ans");
  EXPECT_FALSE(named("move1").visible());
  tap("btn_ans");
  EXPECT_TRUE(named("move1").visible());
}

TEST_F(AnsNDrawPiecesTest, AnswerWithoutItsSoundStillSendsPiecesHome) {
  // An empty library, set before the page is shown, has no answer sound. The pieces must go home
  // and the move piece must hide all the same.
  library = std::make_shared<rt::Library>();
  showPieces("pieces");
  dragPiece(305, 205, 405, 205);
  tap("btn_ans");
  EXPECT_DOUBLE_EQ(named("rect1").x(), 300);
  EXPECT_FALSE(named("move1").visible());
}

TEST_F(AnsNDrawPiecesTest, PlainEditionsLeavePiecesAsArt) {
  for (const char* edition : {"plain", "plainShortExit"}) {
    SCOPED_TRACE(edition);
    showPieces(edition);
    // These editions do no set-up for pieces, so the rotate button is not hidden at the start, nor
    // by the clear below.
    EXPECT_TRUE(named("rotationBtn").visible());
    dragPiece(305, 205, 405, 205);
    EXPECT_DOUBLE_EQ(named("rect1").x(), 300);
    tap("clearBtn");
    EXPECT_DOUBLE_EQ(named("rect1").x(), 300);
    EXPECT_TRUE(named("rotationBtn").visible());
    // Hidden by hand because two answer presses would show it again in the "pieces" edition; here
    // they must leave it alone.
    named("move1").setVisible(false);
    tap("btn_ans");
    tap("btn_ans");
    EXPECT_FALSE(named("ans").visible());
    EXPECT_FALSE(named("move1").visible());
    // Taken off so that the next edition starts with a fresh page.
    holder->removeChild(page);
  }
}

TEST_F(AnsNDrawPiecesTest, ToolSwitchesOfTheEditions) {
  struct Case {
    const char* edition;
    Lines eraserLines;
    bool eraserCursorKeptByBrush;  // on a page without eraserBtn
  };
  const Case cases[] = {
      {"", {"stopTOOL", "_nowTool:eraser"}, false},
      {"pieces", {"stopTOOL", "_nowTool:eraser", "[object MovieClip]"}, true},
      {"plain", {"stopTOOL", "_nowTool:eraser", "[object MovieClip]"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edition);
    showFull(c.edition);
    std::size_t from = mark();
    page->specialTwo();
    Lines lines = linesSince(from);
    // The first line, "specTwo", is the hand-over's own and the same for each edition, so it is
    // left out of the comparison.
    EXPECT_EQ(Lines(lines.begin() + 1, lines.end()), c.eraserLines);
    holder->removeChild(page);

    // The names given to art() are the parts left out. The eraser cursor is then shown by hand, to
    // see whether choosing the brush hides it.
    show(art({"eraserBtn"}), c.edition);
    named("eraserCursor").setVisible(true);
    tap("brushBtn");
    EXPECT_EQ(named("eraserCursor").visible(), c.eraserCursorKeptByBrush);
    // The sticker press leaves the brush, so the brush found at the end comes from specialOne.
    // specialTwo finds no eraser button and changes nothing.
    tap("photo01");
    page->specialOne();
    page->specialTwo();
    EXPECT_EQ(controller().nowTool(), "brush");
    holder->removeChild(page);
  }
}

TEST_F(AnsNDrawPiecesTest, ShortExitEditionSkipsTheStartLineAndLeavesTheExplanation) {
  std::size_t from = mark();
  showFull("plainShortExit");
  const Lines lines = linesSince(from);
  EXPECT_EQ(std::find(lines.begin(), lines.end(), "231231"), lines.end());
  t.advance(600);
  // The channel is held here so that its state can still be read once the page is gone.
  auto explain = controller().explainChannel();
  ASSERT_TRUE(explain && explain->playing());
  // The controller's exit leaves it; the page's stop of every sound that follows ends it.
  controller().exit();
  EXPECT_TRUE(explain->playing());
  holder->removeChild(page);
  EXPECT_FALSE(explain->playing());
}

}  // namespace
}  // namespace lectern::answer_draw::testing
