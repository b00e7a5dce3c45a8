// The text area and its scroll bar: notes follow the edits, the bar shows past 18 lines, the
// thumb's length, place and drag.
#include <gtest/gtest.h>

#include <cmath>

#include "whiteboard/scroll_geometry.h"
#include "whiteboard/whiteboard_fixture.h"

namespace lectern::whiteboard::testing {
namespace {

// The length is 18 / lines * 400, so 36 lines give 200. It is not capped: one line gives more than
// the track's 400, which is never seen because the bar is hidden up to 18 lines.
TEST(ScrollGeometry, ThumbLengthIsTheShownShareOfTheTrack) {
  EXPECT_DOUBLE_EQ(thumbLength(18), 400);
  EXPECT_NEAR(thumbLength(19), 378.947, 0.001);
  EXPECT_DOUBLE_EQ(thumbLength(36), 200);
  EXPECT_GT(thumbLength(1), 400);
}

TEST(ScrollGeometry, ThumbPlaceRunsOverTheTrack) {
  EXPECT_DOUBLE_EQ(thumbY(1, 19, 200), 22);
  EXPECT_DOUBLE_EQ(thumbY(19, 19, 200), 222);
  EXPECT_DOUBLE_EQ(thumbY(10, 19, 200), 122);
  EXPECT_DOUBLE_EQ(thumbY(1, 1, 400), 22);  // nothing scrolls
}

// y is the top of the thumb, length its height, and scroll the expected first line in view,
// counted from 1.
struct DragCase {
  double y;
  int maxScroll;
  double length;
  int scroll;
};

class DragRounding : public ::testing::TestWithParam<DragCase> {};

TEST_P(DragRounding, ScrollPositionIsTheNearestLineWithHalvesUpwards) {
  const DragCase& c = GetParam();
  EXPECT_EQ(scrollForThumb(c.y, c.maxScroll, c.length), c.scroll);
}

// With 200 units of room and 4 more lines (max 5), each line is 50 units of thumb travel.
INSTANTIATE_TEST_SUITE_P(Cases, DragRounding,
                         ::testing::Values(DragCase{22, 5, 200, 1}, DragCase{46.9, 5, 200, 1},
                                           DragCase{47, 5, 200, 2}, DragCase{72, 5, 200, 2},
                                           DragCase{97, 5, 200, 3}, DragCase{222, 5, 200, 5},
                                           DragCase{22, 1, 400, 1}));

TEST_F(WhiteboardTest, TheNineteenthLineShowsTheBarAndDeletingBackToEighteenHidesIt) {
  open();
  typeLines(18);
  EXPECT_EQ(textArea().numLines(), 18);
  EXPECT_FALSE(bar().visible());
  key(rt::keys::kReturn);
  EXPECT_EQ(textArea().numLines(), 19);
  EXPECT_TRUE(bar().visible());
  EXPECT_NEAR(bar().thumbLength(), 18.0 / 19 * 400, 1e-9);
  EXPECT_TRUE(ts.logs().contains("!!!!"));
  EXPECT_TRUE(ts.logs().contains("19"));
  // The log line holds the count remembered from before the edit and the count after it.
  EXPECT_TRUE(ts.logs().contains("now:18 num:19"));
  key(rt::keys::kBackspace);
  EXPECT_EQ(textArea().numLines(), 18);
  EXPECT_FALSE(bar().visible());
}

// With the faces the install script installs (their CJK line height is near 1.45 em), the text
// area shows as many lines as the bar assumes: 18 whole, and no more.
TEST_F(WhiteboardTest, TheTextAreaShowsEighteenWholeLinesAndTheNineteenthScrolls) {
  open();
  typeLines(18, "第 ", " 行 Typing gjpqy 國");
  const rt::TextLayout& layout = textArea().textLayout();
  ASSERT_EQ(layout.lineCount(), 18);
  const rt::TextLayout::Line last = layout.line(17);
  EXPECT_LE(rt::TextField::kGutter + last.top + last.height, textArea().boxHeight());
  EXPECT_EQ(textArea().maxScrollV(), 1);
  EXPECT_EQ(textArea().bottomScrollV(), 18);
  EXPECT_FALSE(bar().visible());
  key(rt::keys::kReturn);
  ts.type("第 19 行");
  EXPECT_EQ(textArea().maxScrollV(), 2);
  EXPECT_TRUE(bar().visible());
  ts.releaseNamed("sb_up");
  EXPECT_EQ(textArea().scrollV(), 1);
  EXPECT_EQ(textArea().bottomScrollV(), 18);
}

TEST_F(WhiteboardTest, EditsGoIntoTheSelectedNoteAndSelectingShowsANoteWithTheCaretAtItsEnd) {
  open();
  pressAt(textArea());
  ts.type("第一");
  click("add_btn");
  EXPECT_EQ(textArea().text(), "");
  pressAt(textArea());
  ts.type("second");
  pressAt(tab(0));
  EXPECT_EQ(textArea().text(), "第一");
  // The caret index counts bytes: two characters of three bytes each in UTF-8 give 6.
  EXPECT_EQ(textArea().caretIndex(), static_cast<int>(std::string("第一").size()));
  EXPECT_EQ(tab(1).textContent, "second");
}

TEST_F(WhiteboardTest, AfterAddingTheRememberedCountIsTwoSoAOneLineEditKeepsTheBarHidden) {
  open();
  typeLines(20);
  ASSERT_TRUE(bar().visible());
  click("add_btn");
  EXPECT_EQ(board->mainText()->nowLines(), 2);
  EXPECT_FALSE(bar().visible());  // the new tab's empty note fits
  pressAt(textArea());
  ts.type("x");
  EXPECT_FALSE(bar().visible());
}

// Whenever another note is shown, the bar shows past 18 lines and its thumb is measured and
// placed for where the text now stands.
class BarFollowsTheShownNote : public WhiteboardTest {
 protected:
  // Works out the expected bar from the present state of the text area, using the functions tested
  // above, so it catches a bar that was not measured or placed again after the text changed. The
  // thumb is not checked while the bar is hidden.
  void expectBarMatchesText() {
    int lines = textArea().numLines();
    EXPECT_EQ(bar().visible(), lines > mainTextClass::kShownLinesOfText) << lines << " lines";
    if (!bar().visible()) return;
    EXPECT_NEAR(bar().thumbLength(), thumbLength(lines), 1e-9);
    EXPECT_NEAR(bar().thumb()->y(),
                thumbY(textArea().scrollV(), textArea().maxScrollV(), bar().thumbLength()), 1e-9);
  }
  // No break follows the last number: linesOfText(3) is 1, 2 and 3 with two breaks between them,
  // which makes exactly three lines.
  static std::string linesOfText(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += (i > 1 ? "\n" : "") + std::to_string(i);
    return text;
  }
};

TEST_F(BarFollowsTheShownNote, StartingARenameOnAScrolledNoteMovesTheThumbWithTheText) {
  open();
  typeLines(30);
  // Ctrl+Home scrolls the text to the top but leaves the thumb behind. sb_up then has no line left
  // to move and just puts the thumb in its place at 22.
  key(rt::keys::kHome, true);
  ts.releaseNamed("sb_up");
  ASSERT_DOUBLE_EQ(bar().thumb()->y(), 22);
  pressAt(part(tab(0), "name_txt"));  // shows the note again, the caret at its end
  ASSERT_TRUE(tab(0).renaming());
  EXPECT_EQ(textArea().scrollV(), textArea().maxScrollV());
  expectBarMatchesText();
  // Thirty lines give a length of 240, so the lowest place of the thumb is 22 + 400 - 240 = 182.
  EXPECT_DOUBLE_EQ(bar().thumb()->y(), 22 + 400 - bar().thumbLength());
}

TEST_F(BarFollowsTheShownNote, ALongNoteInTheRecordShowsTheBarOnOpening) {
  // Opening selects the last tab, so the long note has to come last to be the one shown.
  writeRecord({{"1", "short"}, {"2", linesOfText(23)}});
  open();
  ASSERT_EQ(textArea().numLines(), 23);
  EXPECT_TRUE(bar().visible());
  expectBarMatchesText();
}

TEST_F(BarFollowsTheShownNote, ASingleLongNoteInTheRecordShowsTheBarOnOpening) {
  writeRecord({{"1", linesOfText(23)}});
  open();
  EXPECT_TRUE(bar().visible());
  expectBarMatchesText();
}

TEST_F(BarFollowsTheShownNote, SwitchingTabsShowsOrHidesTheBarForTheNoteShown) {
  writeRecord({{"long", linesOfText(30)}, {"short", "one line"}});
  open();
  EXPECT_FALSE(bar().visible());
  pressAt(tab(0));
  EXPECT_TRUE(bar().visible());
  EXPECT_EQ(textArea().scrollV(), textArea().maxScrollV());
  expectBarMatchesText();
  pressAt(tab(1));
  EXPECT_FALSE(bar().visible());
  pressAt(tab(0));
  expectBarMatchesText();
}

TEST_F(BarFollowsTheShownNote, ClosingATabShowsTheBarForItsNeighboursNote) {
  writeRecord({{"short", "one line"}, {"long", linesOfText(25)}});
  open();
  // Opening has selected the long note. The short tab is pressed first because only a selected tab
  // can be closed; its right neighbour's note is then shown.
  pressAt(tab(0));
  ASSERT_FALSE(bar().visible());
  pressAt(part(tab(0), "cls_btn"));
  ASSERT_EQ(selectedLabel(), "long");
  EXPECT_TRUE(bar().visible());
  expectBarMatchesText();
}

TEST_F(WhiteboardTest, SetContentChangesTheTextOnly) {
  open();
  typeLines(20);
  // setContent writes to the field alone. The tab's note, the remembered count of 20 and the bar
  // stay as they were, so code that shows another note has to bring them up to date itself.
  board->mainText()->setContent("other");
  EXPECT_EQ(textArea().text(), "other");
  EXPECT_EQ(tab(0).textContent.substr(0, 2), "1\n");
  EXPECT_EQ(board->mainText()->nowLines(), 20);
  EXPECT_TRUE(bar().visible());
}

TEST_F(WhiteboardTest, LineButtonsMoveTheTextAndTheThumbWithinTheirLimits) {
  open();
  typeLines(30);  // the caret at the end keeps the last line in view
  int last = textArea().maxScrollV();
  EXPECT_EQ(last, 13);  // 18 of the 30 lines fit the box at once
  double length = bar().thumbLength();
  EXPECT_NEAR(length, 18.0 / 30 * 400, 1e-9);
  // Measured and placed when the 30th line showed the bar again.
  EXPECT_EQ(textArea().scrollV(), last);
  EXPECT_DOUBLE_EQ(bar().thumb()->y(), 22 + 400 - length);
  // The field scrolls by itself to the caret; the thumb does not follow.
  key(rt::keys::kHome, true);
  EXPECT_EQ(textArea().scrollV(), 1);
  EXPECT_DOUBLE_EQ(bar().thumb()->y(), 22 + 400 - length);

  ts.releaseNamed("sb_up");
  EXPECT_EQ(textArea().scrollV(), 1);
  EXPECT_DOUBLE_EQ(bar().thumb()->y(), 22);
  for (int i = 0; i < last + 2; ++i) ts.releaseNamed("sb_down");
  EXPECT_EQ(textArea().scrollV(), last);
  EXPECT_DOUBLE_EQ(bar().thumb()->y(), 22 + 400 - length);
  for (int i = 0; i < last + 2; ++i) ts.releaseNamed("sb_up");
  EXPECT_EQ(textArea().scrollV(), 1);
  EXPECT_DOUBLE_EQ(bar().thumb()->y(), 22);
  ts.releaseNamed("sb_down");
  EXPECT_EQ(textArea().scrollV(), 2);
  // One line of text is (400 - 240) / 12 = 13.33 units of thumb travel, so the thumb stands at
  // about 35.33.
  EXPECT_DOUBLE_EQ(bar().thumb()->y(), 22 + (400 - length) * 1 / (last - 1));
}

TEST_F(WhiteboardTest, DraggingTheThumbScrollsByTheRoundedShareOfItsTravel) {
  open();
  typeLines(30);
  key(rt::keys::kHome, true);
  ts.releaseNamed("sb_up");
  rt::MovieClip& thumb = *bar().thumb();
  rt::Point grip = ts.centreOf(thumb);
  double room = 400 - bar().thumbLength();
  int last = textArea().maxScrollV();
  ts.move(grip.x, grip.y);
  EXPECT_EQ(bar().childByName("sb_btn")->visible(), true);
  ts.press(grip.x, grip.y);
  // The pointer also goes 30 units sideways, yet the thumb must keep its x. Halfway down its
  // travel of 160 it stands at 102, and floor(12 * 0.5 + 1 + 0.5) = 7 is the first line in view.
  ts.move(grip.x + 30, grip.y + room / 2);
  ts.frames(1);
  EXPECT_DOUBLE_EQ(thumb.x(), 0);
  EXPECT_NEAR(thumb.y(), 22 + room / 2, 1e-9);
  EXPECT_EQ(textArea().scrollV(), static_cast<int>(std::floor((last - 1) * 0.5 + 1 + 0.5)));
  ts.move(grip.x, grip.y + 1000);  // held to the track's end
  ts.frames(1);
  EXPECT_NEAR(thumb.y(), 22 + room, 1e-9);
  EXPECT_EQ(textArea().scrollV(), last);
  ts.release(grip.x, grip.y + 1000);
  ts.move(grip.x, grip.y);
  ts.frames(1);
  EXPECT_EQ(textArea().scrollV(), last);  // the drag ended with the release
  EXPECT_NEAR(thumb.y(), 22 + room, 1e-9);
}

TEST_F(WhiteboardTest, TheThumbLightsUpUnderThePointer) {
  open();
  typeLines(25);
  auto& bgClip = static_cast<rt::MovieClip&>(*bar().thumb()->childByName("bg"));
  auto& decal = static_cast<rt::MovieClip&>(*bar().thumb()->childByName("decal"));
  ts.frames(3);  // the art's two-frame clips stand still
  EXPECT_EQ(bgClip.currentFrame(), 1);
  EXPECT_EQ(decal.currentFrame(), 1);
  rt::Point c = ts.centreOf(*bar().thumb());
  ts.move(c.x, c.y);
  EXPECT_EQ(bgClip.currentFrame(), 2);
  EXPECT_EQ(decal.currentFrame(), 2);
  // The decal is kept at the middle of the thumb: 25 lines give a length of 288, so it stands at
  // 144.
  EXPECT_NEAR(decal.y(), bar().thumbLength() / 2, 1e-9);
  ts.move(5, 5);
  EXPECT_EQ(bgClip.currentFrame(), 1);
  EXPECT_EQ(decal.currentFrame(), 1);
}

}  // namespace
}  // namespace lectern::whiteboard::testing
