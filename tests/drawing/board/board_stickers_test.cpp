// The board's stickers: the buttons and their symbols, the drop test against the board's size at
// set-up, moving a kept sticker within the board with the mouse tool, and other tools' presses.
#include <gtest/gtest.h>

#include "board_fixture.h"

namespace lectern::drawing::board::testing {
namespace {

// Supplies one sticker symbol, "sticker5", and a row of buttons at y 560, below the 500-high
// board. The art is 40 by 40 around its own origin, so a sticker's position is its centre and its
// edges lie 20 away, which the limits in these tests build on.
class BoardStickersTest : public BoardTest {
 protected:
  void showWith(std::vector<const char*> buttons) {
    library->addClip("sticker5", [] {
      auto s = rt::make<rt::MovieClip>();
      s->addChild(box("art", -20, -20, 40, 40, 0xCC3300));
      return s;
    });
    Art art;
    for (std::size_t i = 0; i < buttons.size(); ++i)
      art.extra.push_back(box(buttons[i], 600 + 40.0 * static_cast<double>(i), 560, 30, 30));
    show(art);
  }
  // Presses the button, carries the sticker to (x, y) and releases there.
  void place(const char* button, double x, double y) {
    // The press creates the sticker and the move carries it, so both must come before the release,
    // where it is judged.
    ASSERT_NE(t.pressNamed(button), nullptr);
    t.move(x, y);
    t.release(x, y);
  }
  std::vector<std::shared_ptr<rt::DisplayObject>> stickers() {
    std::vector<std::shared_ptr<rt::DisplayObject>> out;
    for (const auto& c : board->children())
      if (c->name().starts_with("immage")) out.push_back(c);
    return out;
  }
};

TEST_F(BoardStickersTest, AButtonPlacesItsStickerWhereItIsDroppedOnTheBoard) {
  showWith({"photo1", "photo5"});
  pressAndRelease("bucketBtn");
  t.logs().clear();
  ASSERT_NE(t.pressNamed("photo5"), nullptr);
  // The press alone ends the bucket and returns to the mouse, which is why "stopTOOL" comes first
  // in the log below.
  EXPECT_EQ(boardCtl().nowTool(), "mouse");
  EXPECT_FALSE(bucketCursor->visible());
  ASSERT_EQ(stickers().size(), 1u);
  auto sticker = stickers().front();
  EXPECT_TRUE(sticker->handCursor());
  t.move(300, 200);
  EXPECT_EQ(sticker->x(), 300);
  t.release(300, 200);
  EXPECT_EQ(board->childAt(board->numChildren() - 1), sticker);
  const std::vector<std::string> want = {"stopTOOL", "!!!", "300", "560"};
  EXPECT_EQ(t.logs().lines(), want);
  t.move(100, 100);
  EXPECT_EQ(sticker->x(), 300);
}

TEST_F(BoardStickersTest, TheDropTestKeepsABoxOnTheEdgeAndDropsOneOverIt) {
  showWith({"photo1", "photo5"});
  struct Case {
    double x, y;
    bool stays;
  };
  // At x 20 the left edge is exactly 0 and stays; at 19 it is -1 and goes. On the far side 540 +
  // 20 = 560 stays and 541 goes, and 480 + 20 = 500 stays and 481 goes. At y 19.5 the top is at
  // -0.5, so even half a unit counts.
  const Case cases[] = {{20, 200, true},   {19, 200, false},  {540, 480, true},
                        {541, 200, false}, {300, 481, false}, {300, 19.5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    const auto before = stickers().size();
    place("photo5", c.x, c.y);
    EXPECT_EQ(stickers().size(), before + (c.stays ? 1 : 0));
  }
}

TEST_F(BoardStickersTest, AMissingSymbolIsLoggedAndNothingPlaced) {
  showWith({"photo1", "photo07"});
  pressAndRelease("photo07");
  // The digits are carried over as text: "photo07" asks for sticker07, not sticker7.
  EXPECT_EQ(count("Error : 元件庫沒有 sticker07 元件,無法黏貼"), 1);
  EXPECT_TRUE(stickers().empty());
}

TEST_F(BoardStickersTest, WithoutPhotoOneNoButtonWorks) {
  showWith({"photo2", "photo5"});
  pressAndRelease("photo5");
  EXPECT_TRUE(stickers().empty());
  // Even the switch to the mouse is missing, so photo5 was left without its handler altogether.
  EXPECT_EQ(count("stopTOOL"), 0);
}

TEST_F(BoardStickersTest, TheMouseToolMovesAKeptStickerWithinTheBoardAndToTheTop) {
  showWith({"photo1", "photo5"});
  place("photo5", 22, 200);
  place("photo5", 300, 300);
  ASSERT_EQ(stickers().size(), 2u);
  auto first = stickers()[0], second = stickers()[1];
  t.press(22, 200);
  EXPECT_EQ(board->childAt(board->numChildren() - 1), first);
  t.move(0, 200);  // the left edge keeps 5 away
  // The drop test accepted this sticker at x 22, with its left edge at 2, but moving it holds that
  // edge at 5, hence 25.
  EXPECT_EQ(first->x(), 25);
  t.move(799, 0);  // the top and right edges may be touched
  EXPECT_EQ(first->x(), 540);
  EXPECT_EQ(first->y(), 20);
  t.move(300, 200);
  t.release(300, 200);
  t.move(100, 100);
  EXPECT_EQ(first->x(), 300);
  // Two placements and one later press with the mouse tool each wrote the line once.
  EXPECT_EQ(count("!!!"), 3);
  EXPECT_TRUE(board->contains(second.get()));
}

TEST_F(BoardStickersTest, UnderAnotherToolAPressOnAStickerOnlyLogsAndTheBucketLeavesIt) {
  showWith({"photo1", "photo5"});
  place("photo5", 300, 300);
  auto sticker = stickers().front();
  pressAndRelease("bucketBtn");
  t.logs().clear();
  t.press(300, 300);
  t.move(350, 350);
  t.release(350, 350);
  EXPECT_EQ(sticker->x(), 300);
  // The bucket tints shapes through their colour transform; a sticker's must stay untouched.
  EXPECT_TRUE(sticker->colorTransform().isIdentity());
  EXPECT_EQ(count("!!!"), 1);
}

}  // namespace
}  // namespace lectern::drawing::board::testing
