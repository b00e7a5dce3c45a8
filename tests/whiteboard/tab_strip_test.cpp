// Note tabs and the strip: reading the record into tabs, adding, closing, renaming, moving.
#include <gtest/gtest.h>

#include <variant>

#include "whiteboard/whiteboard_fixture.h"

namespace lectern::whiteboard::testing {
namespace {

using Strings = std::vector<std::string>;

TEST_F(WhiteboardTest, WithoutARecordTheBoardOpensWithOneEmptyTabNamedOne) {
  open();
  EXPECT_TRUE(ts.logs().contains("xmlName:marn5"));
  EXPECT_TRUE(ts.logs().contains("false"));
  EXPECT_EQ(labels(), Strings{"1"});
  EXPECT_EQ(selectedLabel(), "1");
  EXPECT_EQ(tab(0).currentFrame(), 2);
  EXPECT_EQ(textArea().text(), "");
  EXPECT_EQ(strip().index(), 0);
}

// Three tabs fit in view and the strip's index is the position of the leftmost one, so five tabs
// with the last in view give 5 - 3 = 2. Tabs 0 and 1 are hidden, and tabs 2, 3 and 4 stand at 0,
// 157.25 and 314.5.
TEST_F(WhiteboardTest, AFiveEntryRecordGivesFiveTabsWithTheLastSelectedAndInView) {
  writeRecord({{"一", "a"}, {"二", "b"}, {"三", "c"}, {"四", "d"}, {"五", "第五\n頁"}});
  open();
  EXPECT_TRUE(ts.logs().contains("true"));
  EXPECT_EQ(labels(), (Strings{"一", "二", "三", "四", "五"}));
  EXPECT_EQ(selectedLabel(), "五");
  EXPECT_EQ(textArea().text(), "第五\n頁");
  EXPECT_EQ(strip().index(), 2);
  for (int p = 0; p < 5; ++p) {
    EXPECT_EQ(tab(p).visible(), p >= 2) << p;
    if (p >= 2) {
      EXPECT_DOUBLE_EQ(tab(p).x(), (p - 2) * 157.25);
    }
  }
  EXPECT_EQ(tab(1).textContent, "b");
}

TEST_F(WhiteboardTest, AddingAFourthTabNamesItFourAndShowsItInTheThirdSlot) {
  open();
  click("add_btn");
  click("add_btn");
  EXPECT_EQ(labels(), (Strings{"1", "2", "3"}));
  click("add_btn");
  EXPECT_TRUE(ts.logs().contains("add"));
  EXPECT_EQ(labels(), (Strings{"1", "2", "3", "4"}));
  EXPECT_EQ(selectedLabel(), "4");
  EXPECT_EQ(strip().index(), 1);
  EXPECT_FALSE(tab(0).visible());
  EXPECT_DOUBLE_EQ(tab(3).x(), 314.5);
  EXPECT_EQ(textArea().text(), "");
}

TEST_F(WhiteboardTest, ClosingSelectsTheRightNeighbourAndNewTabsAreNamedByCount) {
  open();
  click("add_btn");
  click("add_btn");
  pressAt(tab(1));
  ASSERT_EQ(selectedLabel(), "2");
  pressAt(part(tab(1), "cls_btn"));
  EXPECT_EQ(labels(), (Strings{"1", "3"}));
  EXPECT_EQ(selectedLabel(), "3");
  // The new tab is named by the count after adding, not by the names in use: two tabs remain, so
  // the next is called 3 although a 3 exists already. Names may repeat.
  click("add_btn");
  EXPECT_EQ(labels(), (Strings{"1", "3", "3"}));
}

TEST_F(WhiteboardTest, ClosingTheLastTabSelectsTheNewLastAndTheOnlyTabStays) {
  open();
  for (int i = 0; i < 3; ++i) click("add_btn");
  ASSERT_EQ(selectedLabel(), "4");
  pressAt(part(tab(3), "cls_btn"));
  EXPECT_EQ(labels(), (Strings{"1", "2", "3"}));
  EXPECT_EQ(selectedLabel(), "3");
  // With three tabs left, index 1 would leave the third slot empty, so closing brings the strip
  // back to 0.
  EXPECT_EQ(strip().index(), 0);
  // Each close selects the new last tab, so the next close button pressed already belongs to the
  // selected tab. The one tab left at the end ignores its own button.
  pressAt(part(tab(2), "cls_btn"));
  pressAt(part(tab(1), "cls_btn"));
  EXPECT_EQ(labels(), Strings{"1"});
  pressAt(part(tab(0), "cls_btn"));
  EXPECT_EQ(labels(), Strings{"1"});
  EXPECT_EQ(selectedLabel(), "1");
}

TEST_F(WhiteboardTest, APressOnTheCloseButtonOfAnUnselectedTabOnlySelectsIt) {
  open();
  click("add_btn");
  pressAt(part(tab(0), "cls_btn"));
  EXPECT_EQ(labels(), (Strings{"1", "2"}));
  EXPECT_EQ(selectedLabel(), "1");
}

TEST_F(WhiteboardTest, LooksOfSelectedAndNormalTabs) {
  open();
  click("add_btn");
  // The parts of the selected tab stand 6 units lower than those of a normal one: 28.45 against
  // 22.45, and 27.75 against 21.75.
  auto y = [&](int p, std::string_view name) { return part(tab(p), name).y(); };
  EXPECT_EQ(tab(1).currentFrame(), 2);
  EXPECT_DOUBLE_EQ(y(1, "name_txt"), 28.45);
  EXPECT_DOUBLE_EQ(y(1, "input_txt"), 28.45);
  EXPECT_DOUBLE_EQ(y(1, "cls_btn"), 27.75);
  EXPECT_EQ(tab(0).currentFrame(), 1);
  EXPECT_DOUBLE_EQ(y(0, "name_txt"), 22.45);
  EXPECT_DOUBLE_EQ(y(0, "cls_btn"), 21.75);
  ASSERT_EQ(tab(0).filters().size(), 1u);
  const auto& shadow = std::get<rt::DropShadowFilter>(tab(0).filters()[0]);
  EXPECT_EQ(shadow.distance, 1);
  EXPECT_EQ(shadow.angle, 45);
  EXPECT_EQ(shadow.color, 0x000000u);
  EXPECT_EQ(shadow.blurX, 5);
  EXPECT_EQ(shadow.blurY, 5);
  EXPECT_EQ(shadow.strength, 0.65);
}

TEST_F(WhiteboardTest, RenamingSelectsTheWholeNameAndEndsWhenTheFocusMovesAway) {
  open();
  auto& field = static_cast<rt::TextField&>(part(tab(0), "input_txt"));
  // The tab is already selected, so a press on its name starts the rename: input_txt takes the
  // place of name_txt, gets the focus and has the one-character name "1" selected, from 0 to 1.
  pressAt(part(tab(0), "name_txt"));
  EXPECT_TRUE(field.visible());
  EXPECT_FALSE(part(tab(0), "name_txt").visible());
  EXPECT_EQ(ts.stage().focus(), &field);
  EXPECT_EQ(field.selectionBeginIndex(), 0);
  EXPECT_EQ(field.selectionEndIndex(), 1);
  // Typing replaces the selected name. Each Backspace takes away a whole character, not one of its
  // bytes, so two of them empty the field.
  ts.type("數學");
  key(rt::keys::kBackspace);
  key(rt::keys::kBackspace);
  // The press on the text area takes the focus, which ends the rename. An empty name is accepted
  // and saved as it is.
  pressAt(textArea());
  EXPECT_EQ(tab(0).label(), "");
  EXPECT_FALSE(field.visible());
  EXPECT_TRUE(part(tab(0), "name_txt").visible());
  click("close_wb");
  ASSERT_EQ(shellObject->saves.size(), 1u);
  EXPECT_EQ(shellObject->saves[0], (std::vector<RecordRow>{{"", ""}}));
}

TEST_F(WhiteboardTest, APressOnTheLabelOfAnUnselectedTabOnlySelectsIt) {
  open();
  click("add_btn");
  pressAt(part(tab(0), "name_txt"));
  EXPECT_EQ(selectedLabel(), "1");
  EXPECT_FALSE(part(tab(0), "input_txt").visible());
}

TEST_F(WhiteboardTest, ARenameBeingTypedWhenTheBoardClosesKeepsTheTypedName) {
  open();
  pressAt(part(tab(0), "name_txt"));
  ts.type("國語");
  click("close_wb");
  ASSERT_EQ(shellObject->saves.size(), 1u);
  EXPECT_EQ(shellObject->saves[0][0].name, "國語");
}

TEST_F(WhiteboardTest, ARenameStillOpenWithoutAFocusLossEndsOnClose) {
  open();
  pressAt(part(tab(0), "name_txt"));
  ts.type("自然");
  // The close button's click arrives without a press moving the focus (as from the keyboard).
  rt::Event clickEvent(rt::Event::kClick, true);
  board->childByName("close_wb")->dispatchEvent(clickEvent);
  // No focus loss has ended the rename here, so closing must end it before the rows are gathered,
  // or the typed name would miss the save.
  ASSERT_EQ(shellObject->saves.size(), 1u);
  EXPECT_EQ(shellObject->saves[0][0].name, "自然");
  EXPECT_FALSE(tab(0).renaming());
}

class RenameKeys : public WhiteboardTest, public ::testing::WithParamInterface<int> {};

TEST_P(RenameKeys, ReturnEndsTheRenameWithTheTypedName) {
  open();
  auto& field = static_cast<rt::TextField&>(part(tab(0), "input_txt"));
  pressAt(part(tab(0), "name_txt"));
  ts.type("國語");
  key(GetParam());
  EXPECT_FALSE(tab(0).renaming());
  EXPECT_EQ(tab(0).label(), "國語");
  EXPECT_FALSE(field.visible());
  EXPECT_TRUE(part(tab(0), "name_txt").visible());
  EXPECT_NE(ts.stage().focus(), &field);
}

INSTANTIATE_TEST_SUITE_P(Keys, RenameKeys,
                         ::testing::Values(rt::keys::kReturn, rt::keys::kKeypadEnter));

TEST_F(WhiteboardTest, ReturnWhileAnInputMethodComposesLeavesTheRenameOpen) {
  open();
  pressAt(part(tab(0), "name_txt"));
  // While text is being composed, Return belongs to the input method and must not end the rename.
  // Once the composition is emptied and the character typed, the same key ends it.
  ts.stage().textComposition("ㄍㄨㄛˊ");
  key(rt::keys::kReturn);
  EXPECT_TRUE(tab(0).renaming());
  ts.stage().textComposition("");
  ts.type("國");
  key(rt::keys::kReturn);
  EXPECT_FALSE(tab(0).renaming());
  EXPECT_EQ(tab(0).label(), "國");
}

// One case: how many tabs to open, the buttons to click in order, and the strip index expected
// afterwards. The name becomes part of the test's name, so it must be unique and hold only
// letters, digits or underscores.
struct StripMove {
  const char* name;
  int tabs;
  Strings clicks;
  int index;
};

class StripMoves : public WhiteboardTest, public ::testing::WithParamInterface<StripMove> {};

TEST_P(StripMoves, LeftAndRightStopAtTheEnds) {
  open();
  for (int i = 1; i < GetParam().tabs; ++i) click("add_btn");
  // Adding scrolls the strip to the newest tab, so it is put back to 0 to give each case the same
  // start.
  strip().setIndex(0);
  strip().resortChild();
  std::string selected = selectedLabel();
  for (const auto& name : GetParam().clicks) click(name);
  EXPECT_EQ(strip().index(), GetParam().index);
  EXPECT_EQ(selectedLabel(), selected);  // moving never changes the selection
}

// left_btn raises the index and right_btn lowers it, between 0 and tabs - 3 (0 for three tabs or
// fewer). Five tabs stop at 2, so three clicks on left_btn give 2, and two followed by right_btn
// give 1.
INSTANTIATE_TEST_SUITE_P(
    Moves, StripMoves,
    ::testing::Values(StripMove{"ThreeTabsLeft", 3, {"left_btn"}, 0},
                      StripMove{"OneTabLeft", 1, {"left_btn"}, 0},
                      StripMove{"FiveTabsLeftOnce", 5, {"left_btn"}, 1},
                      StripMove{"FiveTabsLeftThrice", 5, {"left_btn", "left_btn", "left_btn"}, 2},
                      StripMove{"RightAtZero", 5, {"right_btn"}, 0},
                      StripMove{"LeftThenRight", 5, {"left_btn", "left_btn", "right_btn"}, 1}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace lectern::whiteboard::testing
