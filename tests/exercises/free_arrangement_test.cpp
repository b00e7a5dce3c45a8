// Custom13 and Custom19 on free-arrangement pages: pieces moved anywhere by their registration
// point, the eraser sending a pressed piece home, clear, the home scale of Custom19, the
// magnifier making hot spots take presses, the modes and the system pointer, paging, leaving.
#include <gtest/gtest.h>

#include "exercises/exercise_fixture.h"
#include "exercises/free_arrangement.h"
#include "runtime/display/event.h"

namespace lectern::exercises {
namespace {

// Pieces photo1 at (100, 400) and photo2 at (300, 400) (home scale 0.5), 40 square round their
// origin; a hot spot touch1 over photo2's home; art "cover" above photo1's way.
class FreeArrangementTest : public testing::ExerciseTest {
 protected:
  void showExercise(const std::string& kind, bool withEraser = true, bool withZoom = false) {
    std::vector<std::shared_ptr<rt::DisplayObject>> art;
    art.push_back(testing::clip("photo1", 100, 400, {{-20, -20, 40, 40}}, 1));
    auto small = testing::clip("photo2", 300, 400, {{-20, -20, 40, 40}}, 1);
    small->setScaleX(0.5);
    small->setScaleY(0.5);
    art.push_back(small);
    art.push_back(testing::clip("cover", 400, 100, {{0, 0, 100, 100}}, 1));
    art.push_back(testing::clip("touch1", 280, 380, {{0, 0, 40, 40}}, 1));
    art.push_back(testing::clip("eraserCursor", 0, 0, {{-10, -10, 20, 20}}, 1));
    if (withZoom) {
      art.push_back(testing::clip("mag", 0, 0, {{-30, -30, 60, 60}}, 1));
      auto big = testing::clip("bigMc", 0, 0, {{600, 100, 100, 100}}, 2);
      big->addChild(testing::clip("closeBtn", 680, 100, {{0, 0, 20, 20}}, 1));
      art.push_back(big);
      art.push_back(testing::clip("btn_mag", 300, 540, {{0, 0, 60, 40}}, 1));
    }
    if (withEraser) art.push_back(testing::clip("eraserBtn", 20, 540, {{0, 0, 60, 40}}, 1));
    art.push_back(testing::clip("clearBtn", 100, 540, {{0, 0, 60, 40}}, 1));
    art.push_back(testing::clip("btn_mouse", 200, 540, {{0, 0, 60, 40}}, 1));
    art.push_back(testing::clip("btn_down", 700, 540, {{0, 0, 60, 40}}, 1));
    show(kind, std::move(art));
  }
  FreeArrangement& ctl() { return controller<FreeArrangement>(); }
  void expectAt(const std::string& piece, double x, double y) {
    EXPECT_DOUBLE_EQ(at(piece).x(), x) << piece;
    EXPECT_DOUBLE_EQ(at(piece).y(), y) << piece;
  }
};

TEST_F(FreeArrangementTest, PiecesGoAnywhereByTheirRegistrationPoint) {
  showExercise("custom13");
  EXPECT_EQ(page->controllerClass(), "Custom13");
  const int index = page->indexOf(&at("photo1"));
  t.press(110, 405);
  expectAt("photo1", 110, 405);  // the registration point jumps to the press point
  t.move(450, 150);              // under the cover
  t.move(790, 590);
  t.release(790, 590);
  expectAt("photo1", 790, 590);
  EXPECT_EQ(page->indexOf(&at("photo1")), index);
  EXPECT_EQ(t.stage().dragged(), nullptr);
  EXPECT_DOUBLE_EQ(at("photo1").prop("orix").number(), 100);
}

TEST_F(FreeArrangementTest, TheEraserSendsPressedPiecesHomeAndStaysOn) {
  showExercise("custom13");
  EXPECT_EQ(page->indexOf(&at("eraserCursor")), page->numChildren() - 1);
  EXPECT_FALSE(at("eraserCursor").visible());
  dragTo("photo1", 500, 300);
  ASSERT_TRUE(t.pressNamed("eraserBtn"));
  const rt::Point p = t.centreOf(at("eraserBtn"));
  t.release(p.x, p.y);
  EXPECT_TRUE(ctl().isEraser());
  EXPECT_TRUE(at("eraserCursor").visible());
  EXPECT_DOUBLE_EQ(at("eraserCursor").x(), p.x);
  EXPECT_FALSE(t.stage().pointerVisible());
  t.press(500, 300);  // through the cursor onto the piece
  expectAt("photo1", 100, 400);
  t.move(520, 320);
  t.release(520, 320);
  expectAt("photo1", 100, 400);  // it does not follow the pointer
  tap("eraserBtn");
  EXPECT_TRUE(ctl().isEraser());
  tap("btn_mouse");
  EXPECT_FALSE(ctl().isEraser());
  EXPECT_FALSE(at("eraserCursor").visible());
  EXPECT_DOUBLE_EQ(at("eraserCursor").x(), 0);
  EXPECT_TRUE(t.stage().pointerVisible());
}

TEST_F(FreeArrangementTest, ClearSendsEveryPieceHomeAndKeepsTheMode) {
  showExercise("custom13");
  dragTo("photo1", 500, 300);
  dragTo("photo2", 600, 300);
  tap("eraserBtn");
  tap("clearBtn");
  expectAt("photo1", 100, 400);
  expectAt("photo2", 300, 400);
  EXPECT_TRUE(ctl().isEraser());
}

TEST_F(FreeArrangementTest, OnlyCustom19ShowsPiecesAtFullSizeAwayFromHome) {
  struct Case {
    const char* kind;
    double moved, home;  // photo2's scale once moved, and back home
  };
  for (const Case& c : {Case{"custom13", 0.5, 0.5}, Case{"custom19", 1, 0.5}}) {
    SCOPED_TRACE(c.kind);
    showExercise(c.kind);
    t.press(300, 400);
    EXPECT_DOUBLE_EQ(at("photo2").scaleX(), c.moved);
    t.move(600, 300);
    t.release(600, 300);
    EXPECT_DOUBLE_EQ(at("photo2").scaleX(), c.moved);
    EXPECT_DOUBLE_EQ(at("photo2").scaleY(), c.moved);
    tap("eraserBtn");
    t.press(600, 300);
    t.release(600, 300);
    expectAt("photo2", 300, 400);
    EXPECT_DOUBLE_EQ(at("photo2").scaleX(), c.home);
    tap("btn_mouse");
    dragTo("photo2", 600, 300);
    tap("clearBtn");
    EXPECT_DOUBLE_EQ(at("photo2").scaleY(), c.home);
    t.stage().removeChild(page.get());
  }
}

TEST_F(FreeArrangementTest, HotSpotsTakePressesOnlyWhileTheMagnifierIsOn) {
  showExercise("custom13", true, true);
  auto& big = at("bigMc");
  auto& spot = at("touch1");
  EXPECT_FALSE(big.visible());
  EXPECT_FALSE(spot.mouseEnabled());
  // The cursor ends topmost with the glass right beneath it.
  EXPECT_EQ(page->indexOf(&at("eraserCursor")), page->numChildren() - 1);
  EXPECT_EQ(page->indexOf(&at("mag")), page->numChildren() - 2);
  t.press(300, 400);  // through the hot spot onto photo2
  EXPECT_EQ(t.stage().dragged(), &at("photo2"));
  t.release(300, 400);
  dragTo("photo1", 285, 385);  // under the hot spot, clear of photo2
  tap("btn_mag");
  EXPECT_TRUE(ctl().isMag());
  EXPECT_TRUE(spot.mouseEnabled());
  EXPECT_TRUE(at("mag").visible());
  EXPECT_FALSE(t.stage().pointerVisible());
  t.press(270, 370);  // on photo1 beside the hot spot: pieces do nothing
  t.move(200, 300);
  t.release(200, 300);
  expectAt("photo1", 285, 385);
  t.press(300, 400);
  t.release(300, 400);
  EXPECT_TRUE(big.visible());
  EXPECT_EQ(big.currentFrame(), 1);
  // Leaving the magnifier by the eraser: the hot spots still take presses.
  tap("eraserBtn");
  EXPECT_FALSE(ctl().isMag());
  EXPECT_FALSE(at("mag").visible());
  EXPECT_TRUE(ctl().isEraser());
  EXPECT_TRUE(spot.mouseEnabled());
  t.press(285, 385);  // the hot spot above photo1 takes the press: photo1 is not erased
  t.release(285, 385);
  expectAt("photo1", 285, 385);
  t.press(270, 370);  // beside it, the eraser works
  t.release(270, 370);
  expectAt("photo1", 100, 400);
  tap("btn_mouse");
  EXPECT_FALSE(spot.mouseEnabled());
  tap("btn_mag");
  tap("btn_mag");
  EXPECT_FALSE(ctl().isMag());
  EXPECT_FALSE(spot.mouseEnabled());
  EXPECT_TRUE(t.stage().pointerVisible());
  EXPECT_TRUE(big.visible());  // modes neither open nor close the views
}

TEST_F(FreeArrangementTest, PagingAndLeavingWithoutOptionalControls) {
  showExercise("custom19", false, false);
  EXPECT_EQ(page->controllerClass(), "Custom19");
  tap("btn_down");
  EXPECT_EQ(logCount("開啟content41頁面，種類為"), 1);
  t.press(100, 400);
  t.stage().removeChild(page.get());
  EXPECT_EQ(t.stage().dragged(), nullptr);
}

}  // namespace
}  // namespace lectern::exercises
