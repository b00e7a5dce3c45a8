// Custom2 on a page of kind "custom2": hot spots opening zoom views while the magnifier is on,
// the glass and the system pointer, stepping through views without wrapping, closing, pages
// without a magnifier button, paging and leaving.
#include <gtest/gtest.h>

#include "exercises/custom2.h"
#include "exercises/exercise_fixture.h"
#include "exercises/zoom_views.h"
#include "runtime/display/event.h"

namespace lectern::exercises {
namespace {

// Describes a 40 by 30 button that exists from frame first to frame last, with a single key on its
// first frame. The create function builds the clip at the given x and y 500.
rt::Placement placed(std::string name, int first, int last, double x) {
  rt::Placement p;
  p.name = std::move(name);
  p.firstFrame = first;
  p.lastFrame = last;
  // The lambda takes its own copy of the name from p.name, because the name parameter has already
  // been moved from.
  p.create = [x, n = p.name] { return testing::clip(n, x, 500, {{0, 0, 40, 30}}, 1); };
  p.keys = {rt::PlacementKey{first, {}, false}};
  return p;
}

// bigMc: five views; closeBtn on all, nextBtn on 1-2 and 4-5 (none on 3), upBtn on all.
std::shared_ptr<rt::MovieClip> zoomClip() {
  // Two separate ranges for nextBtn leave frame 3 without one. A button wired on one view can
  // therefore be missing on another, and the page has to wire buttons again as views change.
  auto def = std::make_shared<rt::TimelineDef>();
  def->frameCount = 5;
  def->placements.push_back(placed("closeBtn", 1, 5, 700));
  def->placements.push_back(placed("nextBtn", 1, 2, 600));
  def->placements.push_back(placed("nextBtn", 4, 5, 600));
  def->placements.push_back(placed("upBtn", 1, 5, 500));
  auto c = rt::make<rt::MovieClip>(def);
  c->setName("bigMc");
  c->addChild(testing::filled({{300, 300, 100, 100}}));
  return c;
}

class Custom2Test : public testing::ExerciseTest {
 protected:
  // Counts presses that reach the clip lying under touch1.
  int presses = 0;

  void showExercise(bool withMag, bool withMouse, bool loadedByShell = false) {
    std::vector<std::shared_ptr<rt::DisplayObject>> art;
    // This clip shares the position and size of touch1 and is added first, so it sees a press only
    // if touch1 lets it through.
    auto under = testing::clip("under", 100, 100, {{0, 0, 40, 40}}, 1);
    under->on(rt::Event::kMouseDown, [this](rt::Event&) { ++presses; });
    art.push_back(under);
    for (int n = 1; n <= 5; ++n)
      art.push_back(
          testing::clip("touch" + std::to_string(n), 100.0 * n, 100, {{0, 0, 40, 40}}, 1));
    art.push_back(testing::clip("touchX", 100, 200, {{0, 0, 40, 40}}, 1));
    art.push_back(zoomClip());
    if (withMag) art.push_back(testing::clip("btn_mag", 20, 540, {{0, 0, 60, 40}}, 1));
    if (withMouse) art.push_back(testing::clip("btn_mouse", 100, 540, {{0, 0, 60, 40}}, 1));
    // The glass is put on the page as soon as either button is there, so only a page with neither
    // goes without it.
    if (withMag || withMouse)
      art.push_back(testing::clip("mag", 300, 300, {{-30, -30, 60, 60}}, 1));
    art.push_back(testing::clip("btn_down", 200, 540, {{0, 0, 60, 40}}, 1));
    show("custom2", std::move(art), loadedByShell);
  }
  rt::MovieClip& big() { return at("bigMc"); }
  void pressSpot(int n) { tap("touch" + std::to_string(n)); }
  // Presses a button inside the zoom view by its path and lets go in the far corner, away from the
  // buttons. A failed assertion leaves only this helper, not the calling test.
  void pressView(const char* button) {
    ASSERT_TRUE(t.pressNamed("bigMc." + std::string(button))) << button;
    t.release(799, 599);
  }
};

// Everything after the prefix must be digits. Leading zeros are dropped, so touch03 gives 3, while
// a bare prefix, a trailing letter or a shortened prefix gives no number.
TEST(HotSpotNumberTest, TheWholeNumberAfterTouch) {
  EXPECT_EQ(hotSpotNumber("touch3"), 3);
  EXPECT_EQ(hotSpotNumber("touch12"), 12);
  EXPECT_EQ(hotSpotNumber("touch03"), 3);
  for (const char* name : {"touch", "touchX", "touch1a", "tou1"})
    EXPECT_EQ(hotSpotNumber(name), std::nullopt) << name;
}

TEST_F(Custom2Test, WithoutAMagnifierButtonHotSpotsOpenAtOnce) {
  showExercise(false, false);
  // With no button to switch it on, the magnifier counts as on from the start. The system pointer
  // stays visible, as there is no glass to replace it.
  EXPECT_TRUE(controller<Custom2>().isMag());
  EXPECT_FALSE(big().visible());
  EXPECT_FALSE(at("touch1").mouseChildren());
  EXPECT_FALSE(at("touch1").handCursor());
  pressSpot(3);
  EXPECT_TRUE(big().visible());
  EXPECT_EQ(big().currentFrame(), 3);
  EXPECT_FALSE(big().isPlaying());
  EXPECT_TRUE(t.stage().pointerVisible());
  tap("touchX");  // no view number: nothing changes
  EXPECT_EQ(big().currentFrame(), 3);
  t.stage().removeChild(page.get());  // exit with no magnifier controls at all
}

TEST_F(Custom2Test, TheMouseButtonEndsAMagnifierThatCannotComeBack) {
  showExercise(false, true);
  // The page has btn_mouse but no btn_mag, so the magnifier starts on and nothing can switch it
  // back on after this press.
  tap("btn_mouse");
  EXPECT_FALSE(controller<Custom2>().isMag());
  pressSpot(2);
  EXPECT_FALSE(big().visible());
}

TEST_F(Custom2Test, TheMagnifierToggleDrivesTheGlassAndThePointer) {
  showExercise(true, true);
  auto& mag = at("mag");
  EXPECT_FALSE(mag.visible());
  // The clip was placed at x 300, so 0 shows that start-up parks it. Switching off later returns
  // it to the same x.
  EXPECT_DOUBLE_EQ(mag.x(), 0);
  EXPECT_FALSE(mag.mouseEnabled());
  // The glass is the topmost child and follows the pointer, so it would swallow presses meant for
  // the hot spots if it took mouse events.
  EXPECT_EQ(page->indexOf(&mag), page->numChildren() - 1);
  pressSpot(1);  // off: the press stays on the hot spot
  EXPECT_FALSE(big().visible());
  EXPECT_EQ(presses, 0);

  // Press and release are done by hand here so that the pointer position is known and the glass
  // can be checked against it.
  ASSERT_TRUE(t.pressNamed("btn_mag"));
  const rt::Point p = t.centreOf(at("btn_mag"));
  t.release(p.x, p.y);
  EXPECT_TRUE(controller<Custom2>().isMag());
  EXPECT_TRUE(mag.visible());
  EXPECT_DOUBLE_EQ(mag.x(), p.x);
  EXPECT_FALSE(t.stage().pointerVisible());
  t.move(420, 120);
  EXPECT_DOUBLE_EQ(mag.x(), 420);
  pressSpot(4);  // through the glass
  EXPECT_EQ(big().currentFrame(), 4);
  EXPECT_TRUE(big().visible());

  tap("btn_mag");
  EXPECT_FALSE(controller<Custom2>().isMag());
  EXPECT_FALSE(mag.visible());
  EXPECT_DOUBLE_EQ(mag.x(), 0);
  // The system pointer must come back with the glass gone, or the user would be left with neither.
  EXPECT_TRUE(t.stage().pointerVisible());
  EXPECT_TRUE(big().visible());  // an open view stays open and usable
  pressView("upBtn");
  EXPECT_EQ(big().currentFrame(), 3);
}

// The frames run 5, 5 (no step past the end), 4, 3, 2, 3, 2, 1, 1 (no step before the start), and
// then 2 straight from a hot spot while the view is still open.
TEST_F(Custom2Test, ViewsStepWithoutWrappingAndCloseKeepingTheirFrame) {
  showExercise(false, false);
  pressSpot(5);
  pressView("nextBtn");  // the last view
  EXPECT_EQ(big().currentFrame(), 5);
  pressView("upBtn");
  pressView("upBtn");
  EXPECT_EQ(big().currentFrame(), 3);
  EXPECT_EQ(big().childByName("nextBtn"), nullptr);  // view 3 offers no next step
  pressView("upBtn");
  pressView("nextBtn");  // wired on the view stepped into
  EXPECT_EQ(big().currentFrame(), 3);
  pressView("upBtn");
  pressView("upBtn");
  pressView("upBtn");  // the first view
  EXPECT_EQ(big().currentFrame(), 1);
  pressSpot(2);
  EXPECT_EQ(big().currentFrame(), 2);
  pressView("closeBtn");
  EXPECT_FALSE(big().visible());
  // Closing only hides the view and does not rewind it.
  EXPECT_EQ(big().currentFrame(), 2);
  pressSpot(2);
  EXPECT_TRUE(big().visible());
  EXPECT_EQ(big().currentFrame(), 2);
}

TEST_F(Custom2Test, PagingAndLeavingWithTheMagnifierOn) {
  showExercise(true, false, true);
  tap("btn_mag");
  ASSERT_FALSE(t.stage().pointerVisible());
  tap("btn_down");
  EXPECT_EQ(logCount("開啟content41頁面，種類為"), 1);
  EXPECT_EQ(logCount("@changePage content41"), 1);
  EXPECT_TRUE(controller<Custom2>().isMag());
  // The page sits in a holder when the shell loads it, so it is taken out there. The pointer
  // belongs to the stage, which outlives the page, and would stay hidden if leaving did not
  // restore it.
  holder->removeChild(page.get());
  EXPECT_TRUE(t.stage().pointerVisible());
  EXPECT_EQ(t.stage().dragged(), nullptr);
}

}  // namespace
}  // namespace lectern::exercises
