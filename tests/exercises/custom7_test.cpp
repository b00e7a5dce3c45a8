// Custom7 on a page of kind "custom7": pieces onto tags by bounding boxes (the lowest tag
// decides), marks undone by the eraser cursor's box at each release, stickers, clear, the
// hand-over of the eraser to the next page, focus loss and leaving.
#include <gtest/gtest.h>

#include "exercises/custom7.h"
#include "exercises/exercise_fixture.h"
#include "exercises/exercise_kit.h"
#include "runtime/display/event.h"

namespace lectern::exercises {
namespace {

// Tells right drops from wrong ones by the log: all tests but the last register no sounds, so a
// drop leaves the missing line of the sound it asked for, sound_ans or sound_wrong. A mark hitN
// rests on frame 1 and goes to frame 2 once photoN is accepted by tagN, which also hides the
// piece. In eraser mode the cursor clip follows the pointer, and its box at a release, not the
// control pressed, picks the mark to undo. The helpers read the current page, so showExercise has
// to run before them.
const std::string kMissingAns = "Error : 元件庫沒有 sound_ans 元件,無法黏貼";
const std::string kMissingWrong = "Error : 元件庫沒有 sound_wrong 元件,無法黏貼";

// Tags (bottom to top): tag1 x 90..210, tag2 x 170..290 (over tag1's right end), tag3 x
// 390..510, y 100..200. Marks hit1..hit3 at y 240; pieces photo1..photo4 at y 400 (photo4 has
// no tag); sticker buttons stick1 (its symbol exists) and stick2 (missing).
class Custom7Test : public testing::ExerciseTest {
 protected:
  void showExercise(bool loadedByShell = false) {
    library->addClip("sticker1", [] { return testing::clip("", 0, 0, {{-15, -15, 30, 30}}, 1); });
    std::vector<std::shared_ptr<rt::DisplayObject>> art;
    art.push_back(testing::clip("tag1", 150, 150, {{-60, -50, 120, 100}}, 1));
    art.push_back(testing::clip("tag2", 230, 150, {{-60, -50, 120, 100}}, 1));
    art.push_back(testing::clip("tag3", 450, 150, {{-60, -50, 120, 100}}, 1));
    for (auto [name, x] : {std::pair{"hit1", 150.0}, {"hit2", 300.0}, {"hit3", 450.0}})
      art.push_back(testing::clip(name, x, 240, {{-15, -15, 30, 30}}, 2));
    for (int k = 1; k <= 4; ++k)
      art.push_back(
          testing::clip("photo" + std::to_string(k), 150.0 * k - 50, 400, {{-20, -20, 40, 40}}, 1));
    art.push_back(testing::clip("stick1", 700, 300, {{0, 0, 60, 40}}, 1));
    art.push_back(testing::clip("stick2", 700, 360, {{0, 0, 60, 40}}, 1));
    art.push_back(testing::clip("clearBtn", 500, 520, {{0, 0, 80, 40}}, 1));
    art.push_back(testing::clip("eraserBtn", 600, 520, {{0, 0, 80, 40}}, 1));
    art.push_back(testing::clip("btn_down", 100, 520, {{0, 0, 80, 40}}, 1));
    art.push_back(testing::clip("eraserCursor", -1000, 300, {{-20, -20, 40, 40}}, 1));
    show("custom7", std::move(art), loadedByShell);
  }
  int markOf(int n) { return at("hit" + std::to_string(n)).currentFrame(); }
  Custom7& c7() { return controller<Custom7>(); }
  void expectHome(int k, bool shown = true) {
    auto& piece = at("photo" + std::to_string(k));
    EXPECT_EQ(piece.visible(), shown);
    EXPECT_DOUBLE_EQ(piece.x(), 150.0 * k - 50);
    EXPECT_DOUBLE_EQ(piece.y(), 400);
  }
  // Stickers are recognised by the name "immage", which the page gives to the clips it creates.
  std::size_t stickers() { return scanClips(*page, "immage").size(); }
};

// Pieces reach 20 to each side. At x 200 the span 180..220 meets tag1 and tag2, and tag1 decides:
// right for piece 1, wrong for piece 2 although its own tag is met as well. At x 270 the span
// 250..290 meets tag2 alone. At x 620 nothing is met, and the piece goes home without a sound.
TEST_F(Custom7Test, TheLowestTagMetDecides) {
  struct Case {
    const char* what;
    int piece;
    double x;
    std::string line;  // "" for a silent drop
    int marked;        // 0 for none
  };
  const Case cases[] = {
      {"own tag lower than a foreign one", 1, 200, kMissingAns, 1},
      {"foreign tag lower than its own", 2, 200, kMissingWrong, 0},
      {"own tag alone", 2, 270, kMissingAns, 2},
      {"a piece without a tag", 4, 450, kMissingWrong, 0},
      {"no tag", 3, 620, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    showExercise();
    const int ans = logCount(kMissingAns), wrong = logCount(kMissingWrong);
    dragTo("photo" + std::to_string(c.piece), c.x, 150);
    EXPECT_EQ(logCount(kMissingAns) - ans, c.line == kMissingAns ? 1 : 0);
    EXPECT_EQ(logCount(kMissingWrong) - wrong, c.line == kMissingWrong ? 1 : 0);
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(markOf(n), n == c.marked ? 2 : 1) << n;
    expectHome(c.piece, c.marked == 0);
    t.stage().removeChild(page.get());
  }
}

TEST_F(Custom7Test, TheEraserUndoesTheMarkItsCursorMeetsAtARelease) {
  showExercise();
  dragTo("photo3", 450, 150);
  ASSERT_EQ(markOf(3), 2);
  tap("eraserBtn");
  EXPECT_TRUE(c7().isEraser());
  EXPECT_EQ(page->indexOf(&at("eraserCursor")), page->numChildren() - 1);
  // Unlike Custom6, this page leaves the system pointer visible while erasing.
  EXPECT_TRUE(t.stage().pointerVisible());
  // The cursor's box is 440..480 by 230..270 here and hit3 covers 435..465 by 225..255, so they
  // overlap.
  t.move(460, 250);  // the cursor's box meets hit3, the pointer is off its centre
  t.press(460, 250);
  t.release(460, 250);
  EXPECT_EQ(markOf(3), 1);
  expectHome(3);
  EXPECT_TRUE(c7().isEraser());
  tap("eraserBtn");  // not a toggle
  EXPECT_TRUE(c7().isEraser());
  EXPECT_EQ(t.stage().dragged(), &at("eraserCursor"));
}

TEST_F(Custom7Test, TheEraserButtonsOwnReleaseErasesAMarkBesideIt) {
  showExercise();
  dragTo("photo1", 150, 150);
  // hit1 then covers x 595..625 and the cursor, centred on the button at (640, 540), covers
  // 620..660: an overlap of five units.
  at("hit1").setPosition(610, 540);  // its box meets the cursor's at the button's centre
  ASSERT_TRUE(t.pressNamed("eraserBtn"));
  // The press already brings the cursor here, yet the mark must survive until the release.
  EXPECT_EQ(markOf(1), 2);
  t.releaseNamed("eraserBtn");
  EXPECT_EQ(markOf(1), 1);
  expectHome(1);
}

TEST_F(Custom7Test, PressingAPieceEndsTheEraserAndParksTheCursor) {
  showExercise();
  tap("eraserBtn");
  ASSERT_TRUE(t.pressNamed("photo2"));
  EXPECT_FALSE(c7().isEraser());
  EXPECT_DOUBLE_EQ(at("eraserCursor").x(), Custom7::kParkedX);
  EXPECT_TRUE(t.stage().pointerVisible());
  // The stage reports one dragged object, so the drag must have passed from the cursor to the
  // piece within the press.
  EXPECT_EQ(t.stage().dragged(), &at("photo2"));
  t.move(270, 150);
  t.release(270, 150);
  EXPECT_EQ(markOf(2), 2);
}

TEST_F(Custom7Test, StickersAreCreatedDraggedAndMovedAgain) {
  showExercise();
  // A single press both creates the sticker and starts dragging it; the release below drops it.
  ASSERT_TRUE(t.pressNamed("stick1"));
  ASSERT_EQ(stickers(), 1u);
  auto sticker = scanClips(*page, "immage")[0];
  EXPECT_EQ(page->indexOf(sticker.get()), page->numChildren() - 1);
  EXPECT_TRUE(sticker->handCursor());
  EXPECT_FALSE(sticker->mouseChildren());
  t.move(300, 320);
  t.release(300, 320);
  EXPECT_DOUBLE_EQ(sticker->x(), 300);
  EXPECT_EQ(t.stage().dragged(), nullptr);
  t.press(300, 320);
  t.move(340, 300);
  t.release(340, 300);
  EXPECT_DOUBLE_EQ(sticker->x(), 340);
  EXPECT_DOUBLE_EQ(sticker->y(), 300);
  tap("stick2");
  EXPECT_EQ(logCount("Error : 元件庫沒有 sticker2 元件,無法黏貼"), 1);
  EXPECT_EQ(stickers(), 1u);
}

TEST_F(Custom7Test, ClearEndsTheEraserResetsAndRemovesStickers) {
  showExercise();
  dragTo("photo1", 200, 150);
  dragTo("photo3", 450, 150);
  tap("stick1");
  // The first sticker was released at (799, 599), away from stick1, so the second press reaches
  // the button again.
  tap("stick1");
  ASSERT_EQ(stickers(), 2u);
  tap("eraserBtn");
  tap("clearBtn");
  EXPECT_FALSE(c7().isEraser());
  EXPECT_DOUBLE_EQ(at("eraserCursor").x(), Custom7::kParkedX);
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(markOf(n), 1);
  for (int k = 1; k <= 4; ++k) expectHome(k);
  EXPECT_EQ(stickers(), 0u);
}

TEST_F(Custom7Test, PagingHandsTheEraserOverAsKindTwo) {
  showExercise(true);
  tap("btn_down");
  EXPECT_EQ(logCount("開啟content41頁面，種類為0"), 1);
  EXPECT_EQ(logCount("@changePageWtihFunc content41 0"), 1);
  // The page is still up after the first request, so it can be asked again with the eraser on; the
  // kind then goes from 0 to 2.
  tap("eraserBtn");
  tap("btn_down");
  EXPECT_EQ(logCount("開啟content41頁面，種類為2"), 1);
  EXPECT_EQ(logCount("@changePageWtihFunc content41 2"), 1);
  EXPECT_TRUE(c7().isEraser());
  holder->removeChild(page.get());
  showExercise(false);
  // Alone on the stage there is no shell to ask: the page's own line is logged a second time,
  // while the count of shell requests stays at 1.
  tap("btn_down");
  EXPECT_EQ(logCount("開啟content41頁面，種類為0"), 2);
  EXPECT_EQ(logCount("@changePageWtihFunc content41 0"), 1);
}

TEST_F(Custom7Test, FocusLossStopsAllSoundsAndLeavingUnhooksThePieces) {
  addSounds({"sound_ans", "sound_wrong"});
  showExercise();
  dragTo("photo1", 150, 150);
  // photo2 lands on tag1 and is wrong, so sound_ans and sound_wrong overlap; neither stops the
  // other.
  dragTo("photo2", 150, 150);
  EXPECT_EQ(sounds.playingChannels(), 2);  // fire and forget
  t.deactivate();
  EXPECT_EQ(sounds.playingChannels(), 0);
  t.activate();
  EXPECT_EQ(sounds.playingChannels(), 0);
  // Kept beyond the page's removal so that its listeners can still be inspected.
  auto piece = page->childByName("photo3");
  t.stage().removeChild(page.get());
  EXPECT_FALSE(piece->hasListener(rt::Event::kMouseDown));
}

}  // namespace
}  // namespace lectern::exercises
