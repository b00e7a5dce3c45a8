// The colouring board: the drawing board with a picture whose frames are its coloured versions,
// chosen by the palette box's fourth name part and shown by a bucket press on the picture.
#include <gtest/gtest.h>

#include "board_fixture.h"
#include "drawing/board/fake_bucket.h"
#include "drawing/board/palette.h"

namespace lectern::drawing::board::testing {
namespace {

// Leads the line a bucket press logs before the frame number. A press on the picture itself logs
// that line twice; a press on a stroke logs it once, then the stroke's name.
const std::string kDots = "...............................";

TEST(BoardColouringNameTest, TheFourthPartOfABoxNameIsThePictureFrame) {
  struct Case {
    const char* name;
    int frame;
  };
  // Parts are split at underscores, so cBox_2_a_5 gives cBox, 2, a and 5. A fifth part is ignored,
  // a missing or non-numeric fourth gives 0, and 3.7 is cut to 3.
  const Case cases[] = {{"cBox_2_a_5", 5},  {"cBox_26_b_13", 13}, {"cBox_2_a_5_x", 5},
                        {"cBox_2_a", 0},    {"cBox_2", 0},        {"cBox_2_a_x", 0},
                        {"cBox_2_a_3.7", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(pictureFrameOfBoxName(c.name), c.frame);
  }
}

class BoardColouringTest : public BoardTest {
 protected:
  void SetUp() override { show({.kind = "FakeBucket", .cake = true}); }
  FakeBucket& colouring() {
    auto* c = dynamic_cast<FakeBucket*>(page->controller());
    EXPECT_NE(c, nullptr);
    return *c;
  }
  void pressPicture() {
    // Inside the picture, which covers (150, 150) to (350, 300), and inside the drawing area.
    t.press(170, 170);
    t.release(170, 170);
  }
};

TEST_F(BoardColouringTest, ThePictureStartsAtEighteenAndABucketPressShowsTen) {
  EXPECT_EQ(page->controllerClass(), "fakeBucket");
  // The fixture leaves the picture at frame 1, so 18 shows that the controller moved it.
  EXPECT_EQ(cake->currentFrame(), 18);
  EXPECT_EQ(colouring().bucketColorIndex(), 10);
  EXPECT_EQ(colouring().nowTool(), "mouse");
  pressAndRelease("bucketBtn");
  t.logs().clear();
  pressPicture();
  EXPECT_EQ(cake->currentFrame(), 10);
  EXPECT_TRUE(cake->colorTransform().isIdentity());
  EXPECT_EQ(t.logs().lines(), (std::vector<std::string>{kDots + "10", kDots + "10"}));
}

TEST_F(BoardColouringTest, ABoxChoosesTheColourAndTheFrameOfTheNextPressOnThePicture) {
  pressAndRelease("bucketBtn");
  t.logs().clear();
  releaseOn("clrBoard.cBox_26_b_3");
  releaseOn("clrBoard.cBox_2_a_5");
  EXPECT_EQ(t.logs().lines(), (std::vector<std::string>{"getColor...................3",
                                                        "getColor...................5"}));
  EXPECT_EQ(colouring().nowColor(), 0xFF0000u);
  EXPECT_EQ(cake->currentFrame(), 18);  // only a bucket press changes the picture
  pressPicture();
  EXPECT_EQ(cake->currentFrame(), 5);
  releaseOn("clrBoard.label");  // no box: the index stays
  EXPECT_EQ(colouring().bucketColorIndex(), 5);
  // Unlike the label, this is a box, so its missing fourth part overwrites the 5 with 0.
  releaseOn("clrBoard.cBox_2");  // a box without a frame part
  EXPECT_EQ(colouring().bucketColorIndex(), 0);
}

TEST_F(BoardColouringTest, ClearShowsTheStartFrameAndTheChosenFrameComesBackAtThePress) {
  releaseOn("clrBoard.cBox_26_b_3");
  pressAndRelease("bucketBtn");
  pressPicture();
  ASSERT_EQ(cake->currentFrame(), 3);
  // Stands in for a stroke, since strokes() finds them by this name; without it the empty check
  // below would prove nothing about clearing.
  board->addChild(clip("dmc"));
  pressAndRelease("clearBtn");
  EXPECT_EQ(cake->currentFrame(), 18);
  EXPECT_TRUE(strokes().empty());
  EXPECT_TRUE(board->contains(cake.get()));
  // No box is released in between: clearing resets the shown frame but keeps the chosen index 3.
  pressPicture();
  EXPECT_EQ(cake->currentFrame(), 3);
}

TEST_F(BoardColouringTest, AStrokeOverThePictureTakesTheTintAndThePictureKeepsItsFrame) {
  pressAndRelease("brushBtn");
  drag({160, 200}, {300, 200});
  pressAndRelease("bucketBtn");
  releaseOn("clrBoard.cBox_26_b_3");
  t.logs().clear();
  // Halfway along the stroke and also over the picture; the stroke was added later, lies on top
  // and takes the press.
  t.press(230, 200);
  t.release(230, 200);
  EXPECT_EQ(t.logs().lines(), (std::vector<std::string>{kDots + "3", "dmc"}));
  // The red byte of cBox_26's colour 0xFFFFFF.
  EXPECT_EQ(strokes().back()->colorTransform().redOffset, 255);
  EXPECT_EQ(cake->currentFrame(), 18);
}

TEST_F(BoardColouringTest, ThePictureSurvivesTheEraser) {
  pressAndRelease("eraserBtn");
  t.press(140, 140);
  // The rectangle from (140, 140) to (360, 320) encloses the whole picture, so a removable object
  // there would go.
  t.move(360, 320);
  t.release(360, 320);
  EXPECT_TRUE(board->contains(cake.get()));
  EXPECT_EQ(cake->alpha(), 1);
}

// Built on BoardTest because BoardColouringTest's SetUp already shows a page with the picture.
TEST_F(BoardTest, AColouringPageWithoutItsPictureWiresNothing) {
  show({.kind = "FakeBucket"});
  EXPECT_EQ(count("Error: the colouring board needs its picture cake in printContainer"), 1);
  pressAndRelease("brushBtn");
  EXPECT_EQ(count("stopTOOL"), 0);
  holder->removeChild(page);  // exit runs on a board that never started
}

}  // namespace
}  // namespace lectern::drawing::board::testing
