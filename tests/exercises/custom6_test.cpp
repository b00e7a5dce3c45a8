// Custom6 on a page of kind "custom6": any piece into any slot by bounding boxes (the lowest slot
// first), a held piece given back, slot animations, the praise sound on its held channel, the
// eraser mode and the system pointer, clear, optional paging, focus loss and leaving.
#include <gtest/gtest.h>

#include "exercises/custom6.h"
#include "exercises/exercise_fixture.h"
#include "runtime/display/event.h"

namespace lectern::exercises {
namespace {

// Works the page by pointer alone and reads the outcome from clip state. A slot rests on frame 1
// when empty and on the piece number plus one when filled, so photo2 in hit1 shows as frame 3.
// showExercise builds the art bottom to top and shows the page; the helpers and the fixture's
// dragTo and tap then act on whichever page was shown last. Where no sound is registered, the
// missing-symbol line in the log serves as the trace that a drop asked for the praise.
const std::string kMissingGood = "Error : 元件庫沒有 sound_good 元件,無法黏貼";

// Slots (bottom to top): hit1 x 90..210, hit2 x 170..290 (over hit1's right end), hit3 x
// 390..510, all y 100..200; their animations ani1 and ani3; pieces photo1..photo3 at y 400.
class Custom6Test : public testing::ExerciseTest {
 protected:
  // Held by the test so that it can move the playhead between drops. In this art hit1 and hit3
  // have an animation and hit2 has none; each showExercise replaces both pointers.
  std::shared_ptr<rt::MovieClip> ani1, ani3;

  void showExercise(bool withEraserButton = true) {
    std::vector<std::shared_ptr<rt::DisplayObject>> art;
    // First in the list, so it starts beneath all the other art; with an eraser button the page
    // has to lift it to the top.
    art.push_back(testing::clip("eraserCursor", 300, 300, {{-10, -10, 20, 20}}, 1));
    art.push_back(testing::clip("hit1", 150, 150, {{-60, -50, 120, 100}}, 5));
    art.push_back(testing::clip("hit2", 230, 150, {{-60, -50, 120, 100}}, 5));
    art.push_back(testing::clip("hit3", 450, 150, {{-60, -50, 120, 100}}, 5));
    ani1 = testing::clip("ani1", 600, 300, {{0, 0, 30, 30}}, 8);
    // Starts away from frame 1 so that the init test can tell a rewind by the page from a clip
    // that was there already.
    ani1->gotoAndStop(4);
    ani3 = testing::clip("ani3", 650, 300, {{0, 0, 30, 30}}, 8);
    art.push_back(ani1);
    art.push_back(ani3);
    for (int k = 1; k <= 3; ++k)
      art.push_back(
          testing::clip("photo" + std::to_string(k), 150.0 * k - 50, 400, {{-20, -20, 40, 40}}, 1));
    art.push_back(testing::clip("clearBtn", 500, 520, {{0, 0, 80, 40}}, 1));
    if (withEraserButton) art.push_back(testing::clip("eraserBtn", 600, 520, {{0, 0, 80, 40}}, 1));
    art.push_back(testing::clip("btn_down", 100, 520, {{0, 0, 80, 40}}, 1));
    show("custom6", std::move(art));
  }
  int frameOf(const std::string& slot) { return at(slot).currentFrame(); }
  Custom6& c6() { return controller<Custom6>(); }
  void expectHome(int k) {
    EXPECT_TRUE(at("photo" + std::to_string(k)).visible());
    EXPECT_DOUBLE_EQ(at("photo" + std::to_string(k)).x(), 150.0 * k - 50);
    EXPECT_DOUBLE_EQ(at("photo" + std::to_string(k)).y(), 400);
  }
};

TEST(PieceNumberTest, WholeNumbersFromOneWithoutLeadingZeros) {
  EXPECT_EQ(pieceNumber("photo3", "photo"), 3);
  EXPECT_EQ(pieceNumber("photo12", "photo"), 12);
  // Each name breaks one rule: no digits, zero, a leading zero, a trailing letter, a sign, another
  // prefix.
  for (const char* name : {"photo", "photo0", "photo01", "photo2a", "photo-1", "hit1"})
    EXPECT_EQ(pieceNumber(name, "photo"), std::nullopt) << name;
}

TEST_F(Custom6Test, InitEmptiesSlotsAndParksTheCursor) {
  showExercise();
  EXPECT_EQ(page->controllerClass(), "Custom6");
  for (const char* slot : {"hit1", "hit2", "hit3"}) {
    EXPECT_EQ(frameOf(slot), 1);
    EXPECT_FALSE(at(slot).mouseChildren());
  }
  EXPECT_TRUE(at("photo1").handCursor());
  EXPECT_EQ(ani1->currentFrame(), 1);
  auto& cursor = at("eraserCursor");
  EXPECT_FALSE(cursor.visible());
  // The cursor lies on top and follows the pointer in eraser mode, so if it took mouse events it
  // would catch the presses meant for the slots below.
  EXPECT_FALSE(cursor.mouseEnabled());
  EXPECT_DOUBLE_EQ(cursor.x(), 0);
  EXPECT_EQ(page->indexOf(&cursor), page->numChildren() - 1);
  EXPECT_FALSE(c6().isEraser());
}

// A piece reaches 20 to each side of the drop point. At x 200 it spans 180..220 and meets both
// hit1 and hit2, so hit1 wins; at x 280 it spans 260..300 and meets hit2 alone.
TEST_F(Custom6Test, APieceGoesIntoTheLowestSlotItsBoxMeets) {
  struct Case {
    const char* what;
    int piece;
    double x, y;
    const char* slot;  // nullptr: none
  };
  const Case cases[] = {
      {"piece 2 into hit1", 2, 150, 150, "hit1"},
      {"over hit1 and hit2: the lower", 1, 200, 150, "hit1"},
      {"only hit2", 3, 280, 150, "hit2"},
      {"piece 1 into hit3", 1, 450, 150, "hit3"},
      {"no slot", 2, 400, 300, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    showExercise();
    // The log outlives the page within a test, so each round counts only the lines added since
    // here.
    const int lines = logCount(kMissingGood);
    dragTo("photo" + std::to_string(c.piece), c.x, c.y);
    for (const char* slot : {"hit1", "hit2", "hit3"}) {
      const bool taking = c.slot && std::string(c.slot) == slot;
      EXPECT_EQ(frameOf(slot), taking ? c.piece + 1 : 1) << slot;
    }
    EXPECT_EQ(logCount(kMissingGood) - lines, c.slot ? 1 : 0);
    auto& piece = at("photo" + std::to_string(c.piece));
    EXPECT_EQ(piece.visible(), c.slot == nullptr);
    EXPECT_DOUBLE_EQ(piece.x(), 150.0 * c.piece - 50);
    t.stage().removeChild(page.get());
  }
}

TEST_F(Custom6Test, ADropOnAFilledSlotGivesItsPieceBackAndStartsOver) {
  addSounds({"sound_good"});
  showExercise();
  dragTo("photo1", 150, 150);
  EXPECT_TRUE(ani1->isPlaying());
  // Taken before the second drop, which replaces the channel; the old one must be stopped rather
  // than left to overlap.
  auto first = c6().goodChannel().channel();
  ani1->gotoAndStop(6);
  dragTo("photo3", 150, 150);
  EXPECT_EQ(frameOf("hit1"), 4);
  expectHome(1);
  EXPECT_FALSE(at("photo3").visible());
  EXPECT_TRUE(ani1->isPlaying());  // played on from where it stood
  EXPECT_EQ(ani1->currentFrame(), 6);
  EXPECT_FALSE(first->playing());
  EXPECT_TRUE(c6().goodChannel().channel()->playing());
  EXPECT_FALSE(ani3->isPlaying());
}

TEST_F(Custom6Test, TheEraserEmptiesSlotsAndHidesTheSystemPointer) {
  showExercise();
  dragTo("photo2", 150, 150);
  ani1->gotoAndStop(5);
  ASSERT_TRUE(t.pressNamed("eraserBtn"));
  // Released on the button instead of with tap, whose release at (799, 599) would carry the cursor
  // along and spoil the comparison of x.
  const rt::Point pressed = t.centreOf(at("eraserBtn"));
  t.release(pressed.x, pressed.y);
  EXPECT_TRUE(c6().isEraser());
  EXPECT_TRUE(at("eraserCursor").visible());
  EXPECT_DOUBLE_EQ(at("eraserCursor").x(), pressed.x);
  EXPECT_FALSE(t.stage().pointerVisible());
  tap("hit3");  // empty: nothing
  EXPECT_EQ(frameOf("hit3"), 1);
  t.move(120, 150);
  tap("hit1");
  EXPECT_EQ(frameOf("hit1"), 1);
  expectHome(2);
  EXPECT_TRUE(c6().isEraser());
  // Erasing leaves the slot's animation where it stands, unlike clear, which sends it back to
  // frame 1.
  EXPECT_EQ(ani1->currentFrame(), 5);
  EXPECT_EQ(logCount(kMissingGood), 1);  // only the drop's
  tap("eraserBtn");
  EXPECT_FALSE(c6().isEraser());
  EXPECT_FALSE(at("eraserCursor").visible());
  EXPECT_DOUBLE_EQ(at("eraserCursor").x(), 0);
  EXPECT_TRUE(t.stage().pointerVisible());
}

TEST_F(Custom6Test, PressingAPieceEndsTheEraserAndStartsTheDrag) {
  showExercise();
  tap("eraserBtn");
  // Only the press is made here: the mode must end and the drag pass from cursor to piece before
  // any release.
  ASSERT_TRUE(t.pressNamed("photo3"));
  EXPECT_FALSE(c6().isEraser());
  EXPECT_FALSE(at("eraserCursor").visible());
  EXPECT_TRUE(t.stage().pointerVisible());
  EXPECT_EQ(t.stage().dragged(), &at("photo3"));
  t.move(450, 150);
  t.release(450, 150);
  EXPECT_EQ(frameOf("hit3"), 4);
}

TEST_F(Custom6Test, ClearEmptiesEverythingAndKeepsTheMode) {
  showExercise();
  dragTo("photo1", 150, 150);
  dragTo("photo3", 450, 150);
  tap("eraserBtn");
  tap("clearBtn");
  for (const char* slot : {"hit1", "hit2", "hit3"}) EXPECT_EQ(frameOf(slot), 1);
  for (int k = 1; k <= 3; ++k) expectHome(k);
  EXPECT_EQ(ani1->currentFrame(), 1);
  EXPECT_FALSE(ani1->isPlaying());
  EXPECT_TRUE(c6().isEraser());
  EXPECT_FALSE(t.stage().pointerVisible());
  // Leaving in eraser mode: the page shows the pointer again.
  t.stage().removeChild(page.get());
  EXPECT_TRUE(t.stage().pointerVisible());
  EXPECT_EQ(t.stage().dragged(), nullptr);
}

TEST_F(Custom6Test, WithoutTheEraserButtonSlotPressesChangeNothing) {
  showExercise(false);
  dragTo("photo1", 150, 150);
  tap("hit1");
  EXPECT_EQ(frameOf("hit1"), 2);
  EXPECT_FALSE(at("photo1").visible());
  // Without the button the cursor is not lifted, so it keeps its low place in the child order.
  EXPECT_NE(page->indexOf(&at("eraserCursor")), page->numChildren() - 1);
}

TEST_F(Custom6Test, FocusLossStopsThePraiseForGood) {
  addSounds({"sound_good"});
  showExercise();
  dragTo("photo1", 150, 150);
  auto ch = c6().goodChannel().channel();
  t.deactivate();
  EXPECT_FALSE(ch->playing());
  t.activate();
  EXPECT_EQ(sounds.playingChannels(), 0);
}

TEST_F(Custom6Test, PagingOnlyWithTheOption) {
  // The page's load item is content4, and its first sub-page is named by appending 1.
  const std::string line = "開啟content41頁面，種類為0";
  showExercise();
  tap("btn_down");
  EXPECT_EQ(logCount(line), 0);
  t.stage().removeChild(page.get());
  // show copies the options when it builds the page, so the change needs a new page to take
  // effect.
  options["paging"] = "on";
  showExercise();
  tap("btn_down");
  EXPECT_EQ(logCount(line), 1);  // alone on the stage: the line only
  EXPECT_EQ(page->parent(), &t.stage());
}

}  // namespace
}  // namespace lectern::exercises
