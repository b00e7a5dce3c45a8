// The board's magnifier: the glass in place of the system pointer, the hot spots that open the
// zoom views while it is on, stepping and closing the views, and other tools switching it off.
#include <gtest/gtest.h>

#include "board_fixture.h"

namespace lectern::drawing::board::testing {
namespace {

class BoardMagTest : public BoardTest {
 protected:
  void SetUp() override { show(); }
  rt::DisplayObject* spot(const char* name) { return page->childByName(name).get(); }
};

TEST_F(BoardMagTest, AtStartTheGlassAndViewsAreHiddenAndTheHotSpotsLetPressesThrough) {
  EXPECT_FALSE(glass->visible());
  EXPECT_EQ(glass->x(), 0);
  EXPECT_EQ(page->childAt(page->numChildren() - 1), glass);
  EXPECT_FALSE(bigMc->visible());
  EXPECT_FALSE(spot("touch3")->mouseEnabled());
  EXPECT_FALSE(boardCtl().isMag());
  // A press on the board under a hot spot reaches the board's tool.
  pressAndRelease("bucketBtn");
  t.logs().clear();
  t.press(420, 320);
  EXPECT_EQ(t.logs().lines(), (std::vector<std::string>{"paper"}));
}

TEST_F(BoardMagTest, TheButtonTurnsTheGlassOnOffAndOnAgainTheToolStaysMag) {
  t.press(770, 110);
  t.release(770, 110);
  EXPECT_TRUE(boardCtl().isMag());
  EXPECT_TRUE(glass->visible());
  EXPECT_FALSE(t.stage().pointerVisible());
  EXPECT_EQ(glass->x(), 770);
  t.move(300, 200);
  EXPECT_EQ(glass->x(), 300);
  EXPECT_TRUE(spot("touch3")->mouseEnabled());
  pressAndRelease("btn_mag");
  EXPECT_FALSE(boardCtl().isMag());
  EXPECT_EQ(boardCtl().nowTool(), "mag");
  EXPECT_FALSE(glass->visible());
  EXPECT_EQ(glass->x(), 0);
  EXPECT_TRUE(t.stage().pointerVisible());
  EXPECT_FALSE(spot("touch3")->mouseEnabled());
  t.press(765, 105);
  t.release(765, 105);
  EXPECT_TRUE(boardCtl().isMag());
  EXPECT_EQ(glass->x(), 765);
  EXPECT_EQ(count("stopTOOL"), 3);
}

TEST_F(BoardMagTest, HotSpotsOpenTheirViewsWhichStepAndClose) {
  pressAndRelease("btn_mag");
  pressAndRelease("touch3");
  EXPECT_TRUE(bigMc->visible());
  EXPECT_EQ(bigMc->currentFrame(), 3);
  pressAndRelease("bigMc.nextBtn");
  EXPECT_EQ(bigMc->currentFrame(), 4);
  pressAndRelease("bigMc.nextBtn");  // the last view
  EXPECT_EQ(bigMc->currentFrame(), 4);
  pressAndRelease("bigMc.upBtn");
  EXPECT_EQ(bigMc->currentFrame(), 3);
  pressAndRelease("bigMc.closeBtn");
  EXPECT_FALSE(bigMc->visible());
  EXPECT_TRUE(boardCtl().isMag());
  pressAndRelease("touch1");
  EXPECT_EQ(bigMc->currentFrame(), 1);
  pressAndRelease("bigMc.upBtn");  // the first view
  EXPECT_EQ(bigMc->currentFrame(), 1);
}

TEST_F(BoardMagTest, AnotherToolTurnsItOffAndLeavesAnOpenViewWorking) {
  pressAndRelease("btn_mag");
  pressAndRelease("touch3");
  pressAndRelease("brushBtn");
  EXPECT_FALSE(boardCtl().isMag());
  EXPECT_TRUE(t.stage().pointerVisible());
  EXPECT_FALSE(glass->visible());
  EXPECT_TRUE(bigMc->visible());
  pressAndRelease("bigMc.nextBtn");
  EXPECT_EQ(bigMc->currentFrame(), 4);
  pressAndRelease("bigMc.closeBtn");
  EXPECT_FALSE(bigMc->visible());
  t.press(420, 320);  // on touch3: it takes no press now
  t.release(420, 320);
  EXPECT_FALSE(bigMc->visible());
}

TEST_F(BoardMagTest, HotSpotsOpenNothingWhileTheGlassIsOff) {
  spot("touch3")->setMouseEnabled(true);  // even when the art lets them take presses
  pressAndRelease("touch3");
  EXPECT_FALSE(bigMc->visible());
}

TEST_F(BoardTest, AStickerButtonTurnsTheMagnifierOffAndPlacesItsSticker) {
  library->addClip("sticker1", [] { return box("art", -10, -10, 20, 20); });
  show({.extra = {box("photo1", 600, 560, 30, 30)}});
  pressAndRelease("btn_mag");
  ASSERT_TRUE(boardCtl().isMag());
  ASSERT_NE(t.pressNamed("photo1"), nullptr);
  t.move(300, 300);
  t.release(300, 300);
  EXPECT_FALSE(boardCtl().isMag());
  EXPECT_TRUE(t.stage().pointerVisible());
  EXPECT_EQ(boardCtl().nowTool(), "mouse");
  EXPECT_EQ(board->childAt(board->numChildren() - 1)->name().substr(0, 6), "immage");
}

}  // namespace
}  // namespace lectern::drawing::board::testing
