// Custom1 and Custom9 on pages of kind "custom1" and "custom9": `mc_drag` held in the trail box,
// the release heard on the clip only, Custom9's trails drawn from the clip's origin, the red pen
// and its hand-back to the mouse tool, praise on the held channel, clear, focus loss and leaving.
#include <gtest/gtest.h>

#include "exercises/custom1.h"
#include "exercises/custom9.h"
#include "exercises/exercise_fixture.h"
#include "exercises/exercise_kit.h"

namespace lectern::exercises {
namespace {

constexpr double kLeft = 254.15, kRight = 668.45, kTop = 85, kBottom = 525.8;

class TrailTest : public testing::ExerciseTest {
 protected:
  std::shared_ptr<rt::MovieClip> drag() {
    return testing::clip("mc_drag", 400, 300, {{-20, -20, 40, 40}}, 1);
  }
  rt::MovieClip& mcDrag() { return at("mc_drag"); }
  // Presses mc_drag at its origin.
  void pressDrag() { t.press(mcDrag().x(), mcDrag().y()); }
  std::vector<std::string> clipNames(std::string_view prefix) {
    std::vector<std::string> names;
    for (const auto& c : scanClips(*page, prefix)) names.push_back(c->name());
    return names;
  }
};

TEST_F(TrailTest, Custom1HoldsTheClipsOriginInTheBox) {
  show("custom1", {drag()});
  EXPECT_TRUE(t.logs().contains("客製化功能1"));
  EXPECT_TRUE(mcDrag().handCursor());
  EXPECT_FALSE(mcDrag().mouseChildren());
  struct Case {
    double pointerX, pointerY, x, y;
  };
  const Case cases[] = {{100, 50, kLeft, kTop},
                        {700, 560, kRight, kBottom},
                        {kLeft, kBottom, kLeft, kBottom},
                        {450, 200, 450, 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.pointerX << "," << c.pointerY);
    pressDrag();
    t.move(c.pointerX, c.pointerY);
    EXPECT_DOUBLE_EQ(mcDrag().x(), c.x);
    EXPECT_DOUBLE_EQ(mcDrag().y(), c.y);
    t.release(mcDrag().x(), mcDrag().y());
  }
}

TEST_F(TrailTest, Custom1HearsTheReleaseOnTheClipOnly) {
  show("custom1", {drag()});
  pressDrag();
  t.move(50, 300);  // the clip stops at the box's left edge, away from the pointer
  t.release(50, 300);
  t.move(300, 320);
  EXPECT_DOUBLE_EQ(mcDrag().x(), 300);  // still dragged
  t.release(300, 320);
  t.move(500, 400);
  EXPECT_DOUBLE_EQ(mcDrag().x(), 300);  // stays where it was released
  EXPECT_DOUBLE_EQ(mcDrag().y(), 320);
  pressDrag();
  t.stage().removeChild(page.get());
  EXPECT_EQ(t.stage().dragged(), nullptr);
}

TEST_F(TrailTest, Custom1WithoutTheClipOnlyLogs) {
  show("custom1", {});
  EXPECT_TRUE(t.logs().contains("客製化功能1"));
  EXPECT_NE(page->controller(), nullptr);
}

class Custom9Test : public TrailTest {
 protected:
  std::shared_ptr<rt::MovieClip> penCursor;

  void showExercise() {
    penCursor = testing::clip("penCursor", 0, 0, {}, 1);
    auto tag = testing::filled({{-1, -1, 2, 2}});
    tag->setName("_tagMc");
    penCursor->addChild(tag);
    auto mark = testing::filled({{0, 0, 5, 5}});
    mark->setName("clrMark");
    penCursor->addChild(mark);
    show("custom9", {testing::clip("hitMc", 40, 100, {{0, 0, 200, 150}}, 1), drag(),
                     testing::clip("brushBtn", 700, 540, {{0, 0, 60, 40}}, 1),
                     testing::clip("goodBtn", 600, 540, {{0, 0, 60, 40}}, 1),
                     testing::clip("clearBtn", 500, 540, {{0, 0, 60, 40}}, 1), penCursor});
  }
  Custom9& c9() { return controller<Custom9>(); }
  void penOn() { tap("brushBtn"); }
};

TEST_F(Custom9Test, EachDragLeavesATrailFromTheClipsOrigin) {
  showExercise();
  EXPECT_EQ(c9().nowTool(), "mouse");
  EXPECT_FALSE(penCursor->visible());
  pressDrag();
  t.move(420, 310);
  t.move(440, 330);
  EXPECT_TRUE(c9().isDraw());
  t.release(440, 330);
  EXPECT_FALSE(c9().isDraw());
  EXPECT_EQ(logCount("move"), 2);
  auto trails = scanClips(*page, "immage");
  ASSERT_EQ(trails.size(), 1u);
  EXPECT_EQ(trails[0]->name().find_first_not_of("0123456789", 6), std::string::npos);
  EXPECT_EQ(page->indexOf(&mcDrag()), page->indexOf(trails[0].get()) + 1);  // above its trail
  const auto& paths = trails[0]->graphics().paths();
  ASSERT_FALSE(paths.empty());
  EXPECT_EQ(paths[0].line.color, 0xFF0000u);
  EXPECT_DOUBLE_EQ(paths[0].line.width, 5);
  EXPECT_DOUBLE_EQ(paths[0].line.alpha, 1);
  const rt::Rect box = trails[0]->bounds(page.get());
  EXPECT_NEAR(box.x, 397.5, 0.01);
  EXPECT_NEAR(box.right(), 442.5, 0.01);
  // The clip stays where it was released; a second drag starts a second trail.
  EXPECT_DOUBLE_EQ(mcDrag().x(), 440);
  pressDrag();
  t.move(460, 330);
  t.release(460, 330);
  EXPECT_EQ(scanClips(*page, "immage").size(), 2u);
}

TEST_F(Custom9Test, NoSegmentsWhileThePointerIsOffTheClipHeldAtTheEdge) {
  showExercise();
  pressDrag();
  t.move(200, 300);  // the clip stops at x 254.15, the pointer is not over it
  EXPECT_DOUBLE_EQ(mcDrag().x(), kLeft);
  EXPECT_EQ(logCount("move"), 0);
  t.move(262, 300);  // back over the clip: one segment from the last point
  EXPECT_EQ(logCount("move"), 1);
  const rt::Rect box = scanClips(*page, "immage")[0]->bounds(page.get());
  EXPECT_NEAR(box.x, 259.5, 0.01);
  EXPECT_NEAR(box.right(), 402.5, 0.01);
  // A release anywhere ends the drag; drawing stays on until a release on the clip.
  t.release(100, 560);
  EXPECT_EQ(t.stage().dragged(), nullptr);
  EXPECT_TRUE(c9().isDraw());
}

TEST_F(Custom9Test, ThePenDrawsInItsAreaAndEndsWhenTheClipIsPressed) {
  showExercise();
  ASSERT_TRUE(t.pressNamed("brushBtn"));
  const rt::Point pressed = t.centreOf(at("brushBtn"));
  t.release(pressed.x, pressed.y);
  EXPECT_EQ(c9().nowTool(), "brush");
  for (const char* line : {"stopTOOL", "_nowTool:brush", "!!1231231!", "creat new ColorPen"})
    EXPECT_TRUE(t.logs().contains(line)) << line;
  EXPECT_TRUE(penCursor->visible());
  EXPECT_DOUBLE_EQ(penCursor->x(), pressed.x);
  EXPECT_EQ(page->indexOf(penCursor.get()), page->numChildren() - 1);
  auto mark = std::dynamic_pointer_cast<rt::Shape>(penCursor->childByName("clrMark"));
  ASSERT_EQ(mark->graphics().paths().size(), 1u);
  EXPECT_EQ(mark->graphics().paths()[0].fill.color, 0xFF0000u);
  EXPECT_EQ(mark->bounds(penCursor.get()), (rt::Rect{0, 0, 25, 25}));
  penOn();  // again: nothing changes
  EXPECT_EQ(logCount("!!1231231!"), 1);

  const auto before = clipNames("dmc").size();
  t.move(100, 150);
  t.press(100, 150);
  t.move(150, 200);
  t.release(150, 200);
  const auto drawn = clipNames("dmc").size();
  EXPECT_GT(drawn, before);

  pressDrag();
  EXPECT_EQ(c9().nowTool(), "mouse");
  EXPECT_FALSE(penCursor->visible());
  EXPECT_DOUBLE_EQ(penCursor->x(), -100);
  EXPECT_DOUBLE_EQ(penCursor->y(), -100);
  EXPECT_EQ(t.stage().dragged(), &mcDrag());
  t.release(mcDrag().x(), mcDrag().y());
  // The pen's listeners are gone: no more strokes.
  t.press(100, 150);
  t.move(160, 210);
  t.release(160, 210);
  EXPECT_EQ(clipNames("dmc").size(), drawn);
}

TEST_F(Custom9Test, ClearRemovesTrailsAndStrokesAndSendsTheClipHome) {
  showExercise();
  pressDrag();
  t.move(450, 350);
  t.release(450, 350);
  penOn();
  t.press(100, 150);
  t.move(150, 200);
  t.release(150, 200);
  ASSERT_FALSE(clipNames("dmc").empty());
  tap("clearBtn");
  EXPECT_EQ(c9().nowTool(), "mouse");
  EXPECT_FALSE(penCursor->visible());
  EXPECT_TRUE(clipNames("immage").empty());
  EXPECT_TRUE(clipNames("dmc").empty());
  EXPECT_DOUBLE_EQ(mcDrag().x(), 400);
  EXPECT_DOUBLE_EQ(mcDrag().y(), 300);
}

TEST_F(Custom9Test, PraiseReturnsToTheMouseAndPlaysOnTheHeldChannel) {
  showExercise();
  penOn();
  tap("goodBtn");
  EXPECT_EQ(c9().nowTool(), "mouse");
  EXPECT_EQ(logCount("Error : 元件庫沒有 sound_good 元件,無法黏貼"), 1);
  addSounds({"sound_good"});
  tap("goodBtn");
  auto first = c9().goodChannel().channel();
  ASSERT_TRUE(first && first->playing());
  tap("goodBtn");
  EXPECT_FALSE(first->playing());
  EXPECT_EQ(sounds.playingChannels(), 1);
  t.deactivate();
  EXPECT_EQ(sounds.playingChannels(), 0);
}

TEST_F(Custom9Test, LeavingWithThePenOnEndsItsDrag) {
  showExercise();
  penOn();
  ASSERT_EQ(t.stage().dragged(), penCursor.get());
  t.stage().removeChild(page.get());
  EXPECT_EQ(t.stage().dragged(), nullptr);
  t.press(100, 150);  // the stage no longer hears the pen or the controller
  t.release(100, 150);
}

}  // namespace
}  // namespace lectern::exercises
