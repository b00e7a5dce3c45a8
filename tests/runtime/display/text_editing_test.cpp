/*
 * Drives a text field with presses, keys, typed text and compositions, and checks its text, caret,
 * selection, scrolling and events. Input enters through the test stage, which passes keys and text
 * to the focused object, so most tests focus the field before they type. The fixture collects
 * change and focus events in one list, which a test clears when it wants to count from a certain
 * point. Caret and selection positions are byte offsets into UTF-8 text and stay on character
 * boundaries, while scroll positions count lines from 1.
 */
#include "runtime/display/text_editing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/display/text_field.h"
#include "runtime/display/text_input_clipboard.h"
#include "runtime/display/text_input_keys.h"
#include "support/test_leaf.h"
#include "support/test_stage.h"

namespace lectern::rt {
namespace {

// One input field on a headless stage, with the events it sends written down.
class EditingTest : public ::testing::Test {
 protected:
  // The field covers (10, 10) to (310, 210) and the other leaf (500, 500) to (550, 550). They do
  // not overlap, so a press lands clearly on one or the other.
  void SetUp() override {
    field = make<TextField>(TextFieldType::Input);
    field->setName("field");
    field->setBoxSize(300, 200);
    field->setMultiline(true);
    field->setWordWrap(true);
    field->setPosition(10, 10);
    other = std::make_shared<test::PressableLeaf>(0, 0, 50, 50);
    other->setPosition(500, 500);
    ts.stage().addChild(field);
    ts.stage().addChild(other);
    for (auto type : {Event::kChange, Event::kFocusIn, Event::kFocusOut})
      field->on(type, [this](Event& e) { events.push_back(e.type()); });
  }

  // The release matters: with the button still down, a later pointer move would count as a drag
  // and change the selection.
  void focusField() { ts.press(20, 20), ts.release(20, 20); }
  // Sends the key down and up with the same modifiers, so no key stays held between steps.
  void key(int code, bool shift = false, bool ctrl = false) {
    Stage::KeyInput k;
    k.keyCode = code;
    k.shift = shift;
    k.ctrl = ctrl;
    ts.backend().keyDown(k);
    ts.backend().keyUp(k);
  }
  int changes() const {
    return static_cast<int>(std::count(events.begin(), events.end(), "change"));
  }
  // A box that shows exactly `lines` lines of the field's style.
  void showLines(int lines) {
    double h = field->textLayout().line(0).height;
    field->setBoxSize(300, lines * h + 2 * TextField::kGutter);
  }

  test::TestStage ts;
  std::shared_ptr<TextField> field;
  std::shared_ptr<test::PressableLeaf> other;
  std::vector<std::string> events;
};

TEST_F(EditingTest, PressFocusesAndTypingInsertsAtTheCaretWithAChangeEachTime) {
  focusField();
  EXPECT_EQ(ts.stage().focus(), field.get());
  // One call is one edit however many characters it carries, so these two calls give two changes.
  // The caret ends at byte 8: two for "ab" and six for "中文".
  ts.type("ab");
  ts.type("中文");
  EXPECT_EQ(field->text(), "ab中文");
  EXPECT_EQ(field->caretIndex(), static_cast<int>(std::string("ab中文").size()));
  EXPECT_EQ(changes(), 2);
  key(keys::kHome);
  ts.type("x");
  EXPECT_EQ(field->text(), "xab中文");
  EXPECT_EQ(changes(), 3);
}

TEST_F(EditingTest, TextSetByCodeSendsNoChangeAndKeepsTheCaretInside) {
  focusField();
  ts.type("hello");
  events.clear();
  // The caret stood at 5 after "hello" and is pulled back to 2, the end of the shorter text.
  field->setText("hi");
  EXPECT_EQ(changes(), 0);
  EXPECT_EQ(field->caretIndex(), 2);
  // An end past the text is cut to its length, so 99 becomes 2.
  field->setSelection(0, 99);
  EXPECT_EQ(field->selectionBeginIndex(), 0);
  EXPECT_EQ(field->selectionEndIndex(), 2);
  field->setText("中");
  field->setSelection(1, 1);  // inside the character: moved back to its start
  EXPECT_EQ(field->caretIndex(), 0);
}

TEST_F(EditingTest, DynamicAndStaticFieldsIgnoreKeysAndText) {
  field->setType(TextFieldType::Dynamic);
  // The focus is requested directly instead of by a press. However the stage answers, neither
  // typing nor Backspace may touch the text.
  ts.stage().setFocus(field.get());
  ts.type("x");
  key(keys::kBackspace);
  EXPECT_EQ(field->text(), "");
  EXPECT_EQ(changes(), 0);
}

// One key press with the state before and after it. Offsets are in bytes, and caret equals anchor
// when nothing is selected; after Shift+Left from 3 the caret is 2 and the anchor stays 3.
struct KeyCase {
  const char* name;
  const char* text;
  int selBegin, selEnd;  // before the key
  int key;
  bool shift, ctrl;
  const char* after;
  int caret, anchor;
};

class EditingKeys : public EditingTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(EditingKeys, KeyActsOnTextAndCaret) {
  const KeyCase& c = GetParam();
  field->setText(c.text);
  focusField();
  // This must follow focusField(), because the press places the caret itself and would overwrite
  // the selection of the case.
  field->setSelection(c.selBegin, c.selEnd);
  // Drops the focusIn event and anything else from the setup, so that changes() counts this key
  // alone.
  events.clear();
  key(c.key, c.shift, c.ctrl);
  EXPECT_EQ(field->text(), c.after);
  EXPECT_EQ(field->caretIndex(), c.caret);
  // The field reports an ordered range and a caret, so the anchor is whichever end the caret is
  // not on. For a range of 2 to 3 with the caret at 2 the anchor is 3; for 1 to 2 with the caret
  // at 2 it is 1.
  int anchor = field->caretIndex() == field->selectionEndIndex() ? field->selectionBeginIndex()
                                                                 : field->selectionEndIndex();
  EXPECT_EQ(anchor, c.anchor);
  // A key that leaves the text as it was, such as Backspace at offset 0 or a plain arrow, must
  // send no change event.
  bool edited = std::string(c.text) != c.after;
  EXPECT_EQ(changes(), edited ? 1 : 0);
}

// "中" is three bytes: offsets 0, 3, 6 fall between the characters of "中文".
INSTANTIATE_TEST_SUITE_P(
    Keys, EditingKeys,
    ::testing::Values(
        KeyCase{"BackspaceBeforeCaret", "abc", 2, 2, keys::kBackspace, false, false, "ac", 1, 1},
        KeyCase{"BackspaceAtStart", "abc", 0, 0, keys::kBackspace, false, false, "abc", 0, 0},
        KeyCase{"BackspaceWholeCharacter", "中文", 6, 6, keys::kBackspace, false, false, "中", 3,
                3},
        KeyCase{"BackspaceSelection", "abcd", 1, 3, keys::kBackspace, false, false, "ad", 1, 1},
        KeyCase{"DeleteAfterCaret", "abc", 1, 1, keys::kDelete, false, false, "ac", 1, 1},
        KeyCase{"DeleteAtEnd", "abc", 3, 3, keys::kDelete, false, false, "abc", 3, 3},
        KeyCase{"DeleteWholeCharacter", "中文", 0, 0, keys::kDelete, false, false, "文", 0, 0},
        KeyCase{"LeftOneCharacter", "中文", 6, 6, keys::kLeft, false, false, "中文", 3, 3},
        KeyCase{"LeftCollapsesSelection", "abcd", 1, 3, keys::kLeft, false, false, "abcd", 1, 1},
        KeyCase{"ShiftLeftExtends", "abcd", 3, 3, keys::kLeft, true, false, "abcd", 2, 3},
        KeyCase{"RightOneCharacter", "中文", 0, 0, keys::kRight, false, false, "中文", 3, 3},
        KeyCase{"RightCollapsesSelection", "abcd", 1, 3, keys::kRight, false, false, "abcd", 3, 3},
        KeyCase{"ShiftRightExtends", "abcd", 1, 1, keys::kRight, true, false, "abcd", 2, 1},
        KeyCase{"HomeOfLine", "ab\ncd", 4, 4, keys::kHome, false, false, "ab\ncd", 3, 3},
        KeyCase{"EndOfLine", "ab\ncd", 0, 0, keys::kEnd, false, false, "ab\ncd", 2, 2},
        KeyCase{"ShiftEndSelects", "ab\ncd", 3, 3, keys::kEnd, true, false, "ab\ncd", 5, 3},
        KeyCase{"CtrlHomeOfText", "ab\ncd", 4, 4, keys::kHome, false, true, "ab\ncd", 0, 0},
        KeyCase{"CtrlEndOfText", "ab\ncd", 1, 1, keys::kEnd, false, true, "ab\ncd", 5, 5},
        KeyCase{"UpKeepsColumn", "ab\ncd", 4, 4, keys::kUp, false, false, "ab\ncd", 1, 1},
        KeyCase{"DownKeepsColumn", "ab\ncd", 1, 1, keys::kDown, false, false, "ab\ncd", 4, 4},
        KeyCase{"UpOnFirstLine", "ab\ncd", 1, 1, keys::kUp, false, false, "ab\ncd", 0, 0},
        KeyCase{"DownOnLastLine", "ab\ncd", 4, 4, keys::kDown, false, false, "ab\ncd", 5, 5},
        KeyCase{"ReturnBreaksLine", "abcd", 2, 2, keys::kReturn, false, false, "ab\ncd", 3, 3},
        KeyCase{"ReturnReplacesSelection", "abcd", 1, 3, keys::kReturn, false, false, "a\nd", 2,
                2}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(EditingTest, SingleLineFieldsTakeNoLineBreaks) {
  field->setMultiline(false);
  field->setWordWrap(false);
  focusField();
  ts.type("ab");
  key(keys::kReturn);
  // The break is dropped, not turned into a space, and the characters on both sides are kept.
  // Return before it added nothing either, hence "abcd".
  ts.type("c\nd");
  EXPECT_EQ(field->text(), "abcd");
}

// Supplies a fixed text in place of the system clipboard, so the paste test does not depend on
// what the machine has copied.
class FixedClipboard : public Clipboard {
 public:
  explicit FixedClipboard(std::string text) : text_(std::move(text)) {}
  std::string text() override { return text_; }

 private:
  std::string text_;
};

TEST_F(EditingTest, PasteInsertsPlainTextWithItsBreaksAsTheFieldAllows) {
  FixedClipboard clip("一\r\n二\r三");
  // The clipboard object is declared before the override, so it is destroyed after it and stays
  // valid while the override is in use.
  ClipboardOverride use(clip);
  focusField();
  ts.type("<>");
  // Moves the caret between the two brackets, so the paste has text on both sides to preserve.
  key(keys::kLeft);
  // Both "\r\n" and a lone "\r" arrive as a single "\n". Typing "<>" was one change and the paste
  // is the second.
  key(keys::kLetterV, false, true);
  EXPECT_EQ(field->text(), "<一\n二\n三>");
  EXPECT_EQ(changes(), 2);

  field->setMultiline(false);
  field->setText("");
  // The same clipboard text now loses its breaks entirely, because the field is no longer
  // multiline.
  key(keys::kLetterV, false, true);
  EXPECT_EQ(field->text(), "一二三");
}

TEST_F(EditingTest, CompositionShowsInPlaceAndOnlyTheCommittedTextEdits) {
  focusField();
  ts.type("我");
  events.clear();
  ts.backend().textComposition("n");
  // Each composition replaces the one before it, so the layout shows "我ni" and not "我nni". The
  // field's own text stays "我" until something is committed.
  ts.backend().textComposition("ni");
  EXPECT_EQ(field->text(), "我");
  EXPECT_EQ(field->composition(), "ni");
  EXPECT_EQ(field->layout().text(), "我ni");
  key(keys::kBackspace);  // the input method's own key while it composes
  EXPECT_EQ(field->text(), "我");
  EXPECT_EQ(changes(), 0);

  // Committed text ends the composition and takes its place. The whole sequence counts as one
  // change, since the interim strings sent none.
  ts.type("你");
  EXPECT_EQ(field->composition(), "");
  EXPECT_EQ(field->text(), "我你");
  EXPECT_EQ(field->layout().text(), "我你");
  EXPECT_EQ(changes(), 1);

  ts.backend().textComposition("hao");
  // An empty composition cancels the pending one: "hao" vanishes from the layout, and the text and
  // the change count stay as they were.
  ts.backend().textComposition("");  // given up
  EXPECT_EQ(field->layout().text(), "我你");
  EXPECT_EQ(changes(), 1);
}

TEST_F(EditingTest, FocusLeavesOnAPressElsewhereAndKeysThenGoNowhere) {
  focusField();
  // This point lies on the other leaf, which starts at (500, 500) and is 50 wide and high.
  ts.press(510, 510), ts.release(510, 510);
  EXPECT_EQ(ts.stage().focus(), nullptr);
  EXPECT_EQ(events, (std::vector<std::string>{"focusIn", "focusOut"}));
  ts.type("x");
  EXPECT_EQ(field->text(), "");
}

TEST_F(EditingTest, APressPlacesTheCaretAndADragSelects) {
  field->setText("abcdef");
  // One unit inside the left edge is before the first letter, so the caret goes to 0.
  ts.press(field->x() + 1, 15);
  EXPECT_EQ(field->caretIndex(), 0);
  // Five units past the end of the text, so that the drag reaches offset 6, behind the last
  // letter.
  double endX = field->x() + TextField::kGutter + field->textWidth() + 5;
  ts.move(endX, 15);
  ts.release(endX, 15);
  EXPECT_EQ(field->selectionBeginIndex(), 0);
  EXPECT_EQ(field->selectionEndIndex(), 6);
  ts.move(field->x() + 3, 15);  // no button: the selection stays
  EXPECT_EQ(field->selectionEndIndex(), 6);
}

TEST_F(EditingTest, LineCountIncludesWrappedLines) {
  field->setBoxSize(80, 400);
  field->setText("one two three four five six seven");
  // The exact count depends on the font, so the test asks only for more than two lines. An empty
  // text still has one line, and the empty line in "a\n\nb" counts too.
  EXPECT_GT(field->numLines(), 2);
  field->setText("");
  EXPECT_EQ(field->numLines(), 1);
  field->setText("a\n\nb");
  EXPECT_EQ(field->numLines(), 3);
}

TEST_F(EditingTest, ScrollPositionRunsFromOneToTheLineThatBringsTheLastToTheBottom) {
  showLines(5);
  field->setText("1\n2\n3\n4\n5");
  EXPECT_EQ(field->maxScrollV(), 1);
  EXPECT_EQ(field->bottomScrollV(), 5);
  field->setText("1\n2\n3\n4\n5\n6\n7\n8");
  // The last top line is lines - shown + 1: 8 - 5 + 1 = 4 here, and 5 - 5 + 1 = 1 for the text
  // before.
  EXPECT_EQ(field->maxScrollV(), 4);
  field->setScrollV(9);
  EXPECT_EQ(field->scrollV(), 4);
  EXPECT_EQ(field->bottomScrollV(), 8);
  EXPECT_GT(field->scrollOffset(), 0);
  field->setScrollV(0);
  EXPECT_EQ(field->scrollV(), 1);
  EXPECT_EQ(field->scrollOffset(), 0);
  field->setText("short");  // the top line follows a shorter text
  EXPECT_EQ(field->scrollV(), 1);
}

TEST_F(EditingTest, TheCaretIsKeptInView) {
  showLines(5);
  focusField();
  // Return follows every digit but the last, which leaves seven lines with the caret on the
  // seventh. The top line is then 7 - 5 + 1 = 3.
  for (int i = 1; i <= 7; ++i) {
    ts.type(std::to_string(i));
    if (i < 7) key(keys::kReturn);
  }
  EXPECT_EQ(field->numLines(), 7);
  EXPECT_EQ(field->scrollV(), 3);  // line 7 at the bottom
  key(keys::kHome, false, true);
  EXPECT_EQ(field->scrollV(), 1);
  // A page is the five visible lines, so the caret goes from line index 0 to index 5, the sixth
  // line. The view moves just far enough to show it at the bottom.
  key(keys::kPageDown);
  EXPECT_EQ(field->caretIndex(), field->textLayout().line(5).startByte);
  EXPECT_EQ(field->bottomScrollV(), 6);
  field->setSelection(0, 0);  // code's caret moves bring it into view too
  EXPECT_EQ(field->scrollV(), 1);
}

// Far past the size that is laid out whole: scrolling, keys and a composition at either end
// of 200,000 lines.
TEST_F(EditingTest, AFieldOf200000LinesScrollsAndEditsAtEitherEnd) {
  std::string text;
  // Breaks go between the numbers and not after the last one, so the text has exactly 200,000
  // lines and the last top line is 200000 - 5 + 1 = 199996.
  for (int n = 1; n <= 200000; ++n) text += (n > 1 ? "\n" : "") + std::to_string(n);
  field->setText(text);
  showLines(5);
  EXPECT_EQ(field->numLines(), 200000);
  EXPECT_EQ(field->maxScrollV(), 199996);
  focusField();
  key(keys::kEnd, false, true);
  EXPECT_EQ(field->caretIndex(), static_cast<int>(text.size()));
  EXPECT_EQ(field->scrollV(), 199996);
  EXPECT_EQ(field->bottomScrollV(), 200000);
  key(keys::kReturn);
  // The composition sits in the empty line that Return made, so the line count stays at 200001
  // both while composing and after the commit.
  ts.backend().textComposition("中");
  EXPECT_EQ(field->layout().lineCount(), 200001);
  ts.type("中");
  EXPECT_EQ(field->numLines(), 200001);
  EXPECT_EQ(field->scrollV(), 199997);
  EXPECT_EQ(field->text(), text + "\n中");
  // Line indexes count from 0, so Up goes from index 200000 to 199999. The caret stood after "中"
  // and keeps its column, which puts it past the start of that line.
  key(keys::kUp);
  EXPECT_EQ(field->textLayout().lineOfIndex(field->caretIndex()), 199999);
  EXPECT_GT(field->caretIndex(), field->textLayout().line(199999).startByte);

  key(keys::kHome, false, true);
  EXPECT_EQ(field->scrollV(), 1);
  key(keys::kPageDown);
  EXPECT_EQ(field->caretIndex(), field->textLayout().line(5).startByte);
  // The caret is at the start of the line "6", so Backspace removes the break before it. That
  // joins "5" and "6" into "56" and brings the count back to 200000.
  key(keys::kBackspace);
  EXPECT_EQ(field->text().substr(0, 11), "1\n2\n3\n4\n56\n");
  EXPECT_EQ(field->numLines(), 200000);
}

TEST_F(EditingTest, CaretSelectionAndCompositionChangeWhatIsDrawn) {
  focusField();
  ts.type("abc");
  // Moving the caret or composing leaves text() alone, so a painter that compared only the text
  // would miss both. The version has to differ after each of them.
  std::uint64_t v = field->editVersion();
  key(keys::kLeft);
  EXPECT_NE(field->editVersion(), v);
  v = field->editVersion();
  ts.backend().textComposition("x");
  EXPECT_NE(field->editVersion(), v);
}

}  // namespace
}  // namespace lectern::rt

namespace lectern::rt {
namespace {

TEST_F(EditingTest, AFieldThatDoesNotWrapSlidesToKeepTheCaretInTheBox) {
  field->setMultiline(false);
  field->setWordWrap(false);
  field->setBoxSize(60, 24);
  focusField();
  ts.type("a rather long name for a tab");
  // The width left for text once the gutter is taken off both sides. The caret rectangle already
  // includes the slide, so it has to fall inside this span.
  double inner = 60 - 2 * TextField::kGutter;
  EXPECT_GT(field->scrollH(), 0);
  Rect caret = field->caretRect();
  EXPECT_GE(caret.x, TextField::kGutter);
  EXPECT_LE(caret.x, TextField::kGutter + inner);
  key(keys::kHome);
  EXPECT_EQ(field->scrollH(), 0);
  EXPECT_DOUBLE_EQ(field->caretRect().x, TextField::kGutter);
  field->setText("ab");  // a short text never stays slid
  EXPECT_EQ(field->scrollH(), 0);
}

TEST_F(EditingTest, TheCaretRectFollowsTheCompositionAndTheScroll) {
  showLines(2);
  focusField();
  ts.type("a");
  double before = field->caretRect().x;
  ts.backend().textComposition("ni");
  EXPECT_GT(field->caretRect().x, before);
  ts.type("你");
  key(keys::kReturn);
  // The two Returns leave three lines in a box for two, so the top line becomes 3 - 2 + 1 = 2. The
  // caret rectangle must have that scroll taken off, or it would lie below the box.
  key(keys::kReturn);
  EXPECT_EQ(field->scrollV(), 2);
  Rect c = field->caretRect();
  EXPECT_GE(c.y, 0);
  EXPECT_LE(c.y + c.height, field->boxHeight());
}

}  // namespace
}  // namespace lectern::rt
