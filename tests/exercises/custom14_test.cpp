// Custom14 on a page of kind "custom14": pictures into two-picture slots by the picture's origin,
// slots searched from the lowest up, the eraser mode and its cursor, clear, the paging buttons
// with and without the shell, sounds that play on in the background, and leaving the page.
#include <gtest/gtest.h>

#include "exercises/custom14.h"
#include "exercises/exercise_fixture.h"
#include "runtime/display/event.h"

namespace lectern::exercises {
namespace {

// No test but the sound test adds sounds to the library, so each verdict leaves exactly one of
// these two lines in the log. Counting them tells a right drop from a wrong one without playing
// anything.
const std::string kMissingRight = "Error : 元件庫沒有 sound_right 元件,取消播放。";
const std::string kMissingWrong = "Error : 元件庫沒有 sound_wrong 元件,取消播放。";

// Slots (bottom to top): hit1 x 90..210, hit12 x 170..290 (digit 1, over hit1's right end),
// hit2 x 390..510, all y 100..200. Pictures photo11, photo12, photo21 at y 400, 40 square round
// their origin.
class Custom14Test : public testing::ExerciseTest {
 protected:
  // The art list runs from bottom to top, and slot order depends on it. Slots have three frames:
  // frame 1 is empty, frame 2 shows a picture ending in 1 and frame 3 one ending in 2.
  void showExercise(bool loadedByShell = false) {
    std::vector<std::shared_ptr<rt::DisplayObject>> art;
    art.push_back(testing::clip("hit1", 150, 150, {{-60, -50, 120, 100}}, 3));
    art.push_back(testing::clip("hit12", 230, 150, {{-60, -50, 120, 100}}, 3));
    art.push_back(testing::clip("hit2", 450, 150, {{-60, -50, 120, 100}}, 3));
    art.push_back(testing::clip("photo11", 100, 400, {{-20, -20, 40, 40}}, 1));
    art.push_back(testing::clip("photo12", 250, 400, {{-20, -20, 40, 40}}, 1));
    art.push_back(testing::clip("photo21", 400, 400, {{-20, -20, 40, 40}}, 1));
    art.push_back(testing::clip("clearBtn", 500, 500, {{0, 0, 80, 40}}, 1));
    art.push_back(testing::clip("eraserBtn", 600, 500, {{0, 0, 80, 40}}, 1));
    art.push_back(testing::clip("btn_mouse", 700, 500, {{0, 0, 80, 40}}, 1));
    art.push_back(testing::clip("btn_up", 20, 540, {{0, 0, 80, 40}}, 1));
    art.push_back(testing::clip("btn_down", 120, 540, {{0, 0, 80, 40}}, 1));
    // The cursor is pushed last, so it lies over everything else and would catch presses if it
    // took mouse events.
    art.push_back(testing::clip("eraserCursor", 0, 0, {{-10, -10, 20, 20}}, 1));
    show("custom14", std::move(art), loadedByShell);
  }
  int frameOf(const std::string& slot) { return at(slot).currentFrame(); }
  // An empty slot's "mc" property reads as the text "null"; a filled one reads as the name of its
  // picture.
  std::string held(const std::string& slot) { return at(slot).prop("mc").text(); }
  // Drags the picture by its centre (its origin) so that its origin ends at (x, y).
  void drop(const std::string& picture, double x, double y) { dragTo(picture, x, y); }
  // The pictures all start at y 400, so only the home x has to be passed in.
  void expectHome(const std::string& picture, double x) {
    EXPECT_DOUBLE_EQ(at(picture).x(), x);
    EXPECT_DOUBLE_EQ(at(picture).y(), 400);
  }
};

TEST_F(Custom14Test, InitHidesTheCursorAndMarksSlotsEmpty) {
  showExercise();
  EXPECT_EQ(page->controllerClass(), "Custom14");
  EXPECT_FALSE(at("eraserCursor").visible());
  EXPECT_FALSE(at("eraserCursor").mouseEnabled());
  for (const char* slot : {"hit1", "hit12", "hit2"}) {
    EXPECT_EQ(frameOf(slot), 1);
    EXPECT_EQ(held(slot), "null");
    EXPECT_TRUE(at(slot).handCursor());
  }
  EXPECT_TRUE(at("photo12").handCursor());
  // The home position is kept on the picture itself, here 250 and 400 as placed. Later checks that
  // a picture came home compare against these same numbers.
  EXPECT_DOUBLE_EQ(at("photo12").prop("orix").number(), 250);
  EXPECT_DOUBLE_EQ(at("photo12").prop("oriy").number(), 400);
}

TEST_F(Custom14Test, APictureGoesToTheLowestEmptySlotOfItsDigitHoldingItsOrigin) {
  struct Case {
    const char* what;
    const char* picture;
    double x, y;
    const char* slot;  // the slot that takes it, nullptr for none
    int frame;
  };
  // At x 190 the origin lies in hit1 (90..210) and in hit12 (170..290), and hit1 wins although
  // hit12 is drawn over it. At x 260 only hit12 is left. At x 80 the picture covers 60..100 and so
  // overlaps hit1, but its origin falls short of 90 and the drop is wrong.
  const Case cases[] = {
      {"first picture of digit 1", "photo11", 120, 150, "hit1", 2},
      {"second picture of digit 1", "photo12", 120, 150, "hit1", 3},
      {"origin in hit1 and hit12: the lower takes it", "photo11", 190, 150, "hit1", 2},
      {"a slot named on past its digit", "photo12", 260, 150, "hit12", 3},
      {"digit 2 in its slot", "photo21", 450, 150, "hit2", 2},
      {"another digit's slot", "photo21", 120, 150, nullptr, 0},
      {"box overlaps, origin outside", "photo11", 80, 150, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    showExercise();
    // Home must be read before the drop, since the drag moves the picture.
    const double homeX = at(c.picture).x();
    // The log carries over from one case to the next, so the checks below compare differences, not
    // totals.
    const int right = logCount(kMissingRight), wrong = logCount(kMissingWrong);
    drop(c.picture, c.x, c.y);
    EXPECT_EQ(logCount(kMissingRight) - right, c.slot ? 1 : 0);
    EXPECT_EQ(logCount(kMissingWrong) - wrong, c.slot ? 0 : 1);
    for (const char* slot : {"hit1", "hit12", "hit2"}) {
      const bool taking = c.slot && std::string(c.slot) == slot;
      EXPECT_EQ(frameOf(slot), taking ? c.frame : 1) << slot;
      EXPECT_EQ(held(slot), taking ? c.picture : "null") << slot;
    }
    // A taken picture is hidden and its slot's frame shows it instead. It is still sent home, so
    // it can reappear there once the slot is emptied.
    EXPECT_EQ(at(c.picture).visible(), c.slot == nullptr);
    expectHome(c.picture, homeX);
    t.stage().removeChild(page.get());
  }
}

TEST_F(Custom14Test, AFilledSlotTakesNoSecondPicture) {
  showExercise();
  drop("photo11", 120, 150);
  // The point (120, 150) lies only in hit1, because hit12 starts at x 170. With hit1 full, no
  // other slot can take the second picture.
  drop("photo12", 120, 150);
  EXPECT_EQ(logCount(kMissingWrong), 1);
  EXPECT_EQ(frameOf("hit1"), 2);
  EXPECT_EQ(held("hit1"), "photo11");
  EXPECT_TRUE(at("photo12").visible());
  expectHome("photo12", 250);
}

TEST_F(Custom14Test, TheEraserEmptiesSlotsAndPicturesCannotBePickedUp) {
  showExercise();
  drop("photo11", 120, 150);
  tap("eraserBtn");
  EXPECT_TRUE(controller<Custom14>().isEraser());
  EXPECT_TRUE(at("eraserCursor").visible());
  // The move is made with no button held, so the cursor has to follow the pointer by itself for as
  // long as the mode lasts.
  t.move(400, 300);
  EXPECT_DOUBLE_EQ(at("eraserCursor").x(), 400);  // on the pointer
  // A picture under the cursor does not move.
  dragTo("photo21", 450, 150);
  // The drag ended at the centre of hit2, which takes photo21 outside this mode, so frame 1 shows
  // that the picture was never picked up.
  EXPECT_EQ(frameOf("hit2"), 1);
  expectHome("photo21", 400);
  // A press on the filled slot through the cursor empties it.
  tap("hit1");
  EXPECT_EQ(frameOf("hit1"), 1);
  EXPECT_EQ(held("hit1"), "null");
  EXPECT_TRUE(at("photo11").visible());
  expectHome("photo11", 100);
  tap("hit12");  // empty: nothing changes
  EXPECT_EQ(frameOf("hit12"), 1);
  tap("clearBtn");
  // Clear empties the slots but leaves the mode on; it takes btn_mouse to end it.
  EXPECT_TRUE(controller<Custom14>().isEraser());
  tap("btn_mouse");
  EXPECT_FALSE(controller<Custom14>().isEraser());
  EXPECT_FALSE(at("eraserCursor").visible());
  // Ending the mode puts the cursor back at its starting x and leaves the stage dragging nothing,
  // so the next picture drag starts clean.
  EXPECT_DOUBLE_EQ(at("eraserCursor").x(), 0);
  EXPECT_EQ(t.stage().dragged(), nullptr);
  // The same drag that failed in the eraser mode now fills the slot.
  drop("photo21", 450, 150);
  EXPECT_EQ(frameOf("hit2"), 2);
}

TEST_F(Custom14Test, ASlotPressOutsideTheEraserModeDoesNothing) {
  showExercise();
  drop("photo11", 120, 150);
  // Only the eraser may empty a slot, so the filled one keeps its frame and the picture stays
  // hidden.
  tap("hit1");
  EXPECT_EQ(frameOf("hit1"), 2);
  EXPECT_FALSE(at("photo11").visible());
}

TEST_F(Custom14Test, ClearEmptiesEverySlotAndBringsPicturesHome) {
  showExercise();
  drop("photo11", 120, 150);
  drop("photo21", 450, 150);
  // This picture is moved without being dropped in a slot, so clear has to send home loose
  // pictures too, not just the ones it takes out of slots.
  at("photo12").setPosition(300, 300);
  tap("clearBtn");
  for (const char* slot : {"hit1", "hit12", "hit2"}) {
    EXPECT_EQ(frameOf(slot), 1);
    EXPECT_EQ(held(slot), "null");
  }
  // The first entry spells out std::pair so that the element type can be deduced; the plain braces
  // after it then convert to that type.
  for (auto [picture, x] : {std::pair{"photo11", 100.0}, {"photo12", 250.0}, {"photo21", 400.0}}) {
    EXPECT_TRUE(at(picture).visible());
    expectHome(picture, x);
  }
}

TEST_F(Custom14Test, PagingLogsTheNeighbourAndOpensItOnlyInTheShell) {
  const std::string line = "開啟content41頁面，種類為";
  showExercise(false);
  tap("btn_down");
  EXPECT_EQ(logCount(line), 1);
  // Outside the shell the button only writes its line and asks for no page change.
  EXPECT_EQ(logCount("@changePage content41"), 0);
  t.stage().removeChild(page.get());
  showExercise(true);
  tap("btn_down");
  // The count includes the line from the first page, so one press here raises it from 1 to 2.
  EXPECT_EQ(logCount(line), 2);
  EXPECT_EQ(logCount("@changePage content41"), 1);
  tap("btn_up");
  // On this page both paging buttons lead to content41, so the upward press raises the same count.
  EXPECT_EQ(logCount("@changePage content41"), 2);
}

TEST_F(Custom14Test, SoundsPlayOnInTheBackgroundAndLeavingUnhooksEverything) {
  addSounds({"sound_right", "sound_wrong"});
  showExercise();
  drop("photo11", 120, 150);
  // Digit 2 on a digit 1 slot is wrong, so the wrong sound starts while the right one is still
  // playing, and both channels count.
  drop("photo21", 120, 150);
  EXPECT_EQ(sounds.playingChannels(), 2);  // fire and forget
  t.deactivate();
  EXPECT_EQ(sounds.playingChannels(), 2);
  t.activate();
  // The eraser is switched on so that the page leaves while its cursor is following the pointer.
  tap("eraserBtn");
  // The controls are looked up while the page is still shown, and the shared pointers keep them
  // alive for the listener checks after it has gone.
  std::vector<std::shared_ptr<rt::DisplayObject>> controls;
  for (const char* name : {"hit1", "photo12", "eraserBtn", "clearBtn", "btn_mouse", "btn_down"})
    controls.push_back(page->childByName(name));
  t.stage().removeChild(page.get());
  EXPECT_EQ(t.stage().dragged(), nullptr);
  for (const auto& c : controls) EXPECT_FALSE(c->hasListener(rt::Event::kMouseDown)) << c->name();
}

}  // namespace
}  // namespace lectern::exercises
