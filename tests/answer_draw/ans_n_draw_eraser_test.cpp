// The rubber-band eraser on the answer-and-draw page: whole drawings go when the rectangle
// touches them at the release, dimming follows the last move, and nothing but drawings goes.
#include <gtest/gtest.h>

#include "ans_draw_fixture.h"

namespace lectern::answer_draw::testing {
namespace {

class AnsNDrawEraserTest : public AnsDrawTest {
 protected:
  // Two strokes (one along y = 150 from x 200 to 400, one along y = 350) and a sticker at
  // (600, 250), then the eraser.
  void drawThings() {
    showFull();
    tap("brushBtn");
    drag(200, 150, 400, 150);
    drag(200, 350, 400, 350);
    t.move(750, 330);
    t.press(750, 330);
    t.move(600, 250);
    t.release(600, 250);
    ASSERT_EQ(strokesWithLines(), 2);
    ASSERT_EQ(countNamed("immage"), 1);
    tap("eraserBtn");
  }
};

TEST_F(AnsNDrawEraserTest, TouchingOneEndRemovesTheWholeStroke) {
  drawThings();
  // A small rectangle over the first stroke's right end only.
  t.move(390, 140);
  t.press(390, 140);
  ASSERT_EQ(countNamed("1immage"), 1);
  auto rect = page->childByName(page->childAt(page->numChildren() - 1)->name());
  EXPECT_EQ(rect->prop("objkind").text(), "graphS");
  t.move(420, 160);
  t.release(420, 160);
  EXPECT_EQ(strokesWithLines(), 1);
  EXPECT_EQ(countNamed("immage"), 1);
  EXPECT_EQ(countNamed("1immage"), 0);
}

TEST_F(AnsNDrawEraserTest, DimmingFollowsTheLastMove) {
  drawThings();
  t.move(550, 200);
  t.press(550, 200);
  t.move(600, 250);
  auto sticker = page->childAt(page->numChildren() - 1);
  for (const auto& c : drawn())
    if (c->name().starts_with("immage")) sticker = c;
  EXPECT_DOUBLE_EQ(sticker->alpha(), 0.2);
  // Shrunk back off the sticker before the release: it stays, at full opacity.
  t.move(560, 210);
  EXPECT_DOUBLE_EQ(sticker->alpha(), 1);
  t.release(560, 210);
  EXPECT_EQ(countNamed("immage"), 1);
}

TEST_F(AnsNDrawEraserTest, AWideRectangleRemovesDrawingsButNoArt) {
  drawThings();
  const std::set<std::string> art = {
      "bg",       "hitMc",   "brushBtn",  "eraserBtn", "clearBtn",    "btn_up",
      "btn_down", "photo01", "photo02",   "btn_ans",   "btn_vol",     "goodBtn",
      "clrBoard", "ans",     "sound_bgm", "penCursor", "eraserCursor"};
  drag(5, 5, 795, 595);
  // The empty stroke that the brush button's press began paints nothing and stays.
  EXPECT_EQ(strokesWithLines(), 0);
  EXPECT_EQ(countNamed("immage"), 0);
  EXPECT_EQ(countNamed("1immage"), 0);
  for (const std::string& name : art) EXPECT_NE(page->childByName(name), nullptr) << name;
  // Armed again for the next press.
  t.move(300, 300);
  t.press(300, 300);
  EXPECT_EQ(countNamed("1immage"), 1);
  t.release(300, 300);
}

TEST_F(AnsNDrawEraserTest, PressAndReleaseWithoutAMoveRemovesNothing) {
  drawThings();
  t.move(300, 150);
  t.press(300, 150);
  t.release(300, 150);
  EXPECT_EQ(strokesWithLines(), 2);
  EXPECT_EQ(countNamed("immage"), 1);
}

TEST_F(AnsNDrawEraserTest, RectangleDrawing) {
  showFull();
  auto rect = controller().newGraphF();
  EXPECT_TRUE(rect->name().starts_with("1immage"));
  EXPECT_EQ(rect->prop("objkind").text(), "graph");
  rect->setProp("penColor", "0X999999");
  rect->setProp("penAlpha", 1);
  rect->setProp("fillColor", "0x000000");
  rect->setProp("fillAlpha", 0.2);
  rect->setProp("startX", 0);
  rect->setProp("startY", 0);
  rect->setProp("endX", 40);
  rect->setProp("endY", -30);
  controller().forSquare(*rect);
  auto pen = rect->childAs<rt::MovieClip>("penMc");
  auto fill = rect->childAs<rt::MovieClip>("contentMc");
  ASSERT_TRUE(pen && fill);
  const auto& line = pen->drawing()->paths().front();
  EXPECT_EQ(line.line.color, 0x999999u);
  EXPECT_DOUBLE_EQ(line.line.width, 3);
  EXPECT_DOUBLE_EQ(fill->alpha(), 0.2);
  EXPECT_EQ(fill->drawing()->paths().front().fill.color, 0x000000u);
  EXPECT_NEAR(rect->width(), 43, 0.01);  // the outline's half width on both sides
}

}  // namespace
}  // namespace lectern::answer_draw::testing
