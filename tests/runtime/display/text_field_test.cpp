/*
 * Checks text fields without typing into them: stored text, measured size, line layout, box size,
 * pointer hits and focus by field type. Most tests use a field on its own, so layout and measuring
 * need no stage; only the pointer test builds one. Widths are compared with each other or with a
 * bound, since exact values depend on the font.
 */
#include "runtime/display/text_field.h"

#include <gtest/gtest.h>

#include "runtime/display/stage.h"

namespace lectern::rt {
namespace {

TEST(TextFieldText, SetAndReadBackAndMeasure) {
  auto field = make<TextField>();
  EXPECT_EQ(field->text(), "");
  EXPECT_EQ(field->textWidth(), 0);

  field->setText("1.0.3");
  EXPECT_EQ(field->text(), "1.0.3");
  double shortWidth = field->textWidth();
  EXPECT_GT(shortWidth, 0);
  EXPECT_GT(field->textHeight(), 0);

  field->setText("版本 1.0.3 and more words");
  EXPECT_EQ(field->text(), "版本 1.0.3 and more words");
  EXPECT_GT(field->textWidth(), shortWidth);

  double normal = field->textWidth();
  field->setFontSize(24);
  EXPECT_GT(field->textWidth(), normal * 1.5);
}

TEST(TextFieldText, SettingTextMarksTheFieldChanged) {
  auto field = make<TextField>();
  std::uint64_t before = field->changeGeneration();
  field->setText("a");
  EXPECT_GT(field->changeGeneration(), before);
  before = field->changeGeneration();
  // Setting an equal text must not advance the generation, so code can assign the same label
  // repeatedly without marking the field changed.
  field->setText("a");  // the same text changes nothing
  EXPECT_EQ(field->changeGeneration(), before);
}

TEST(TextFieldLayout, WordWrapBreaksAtTheBoxAndMultilineKeepsBreaks) {
  auto field = make<TextField>();
  field->setBoxSize(60, 200);
  field->setText("one two three four five six");
  // The text is too long for a box 60 wide, yet it stays on one line until wrapping is turned on.
  // Changing these settings makes the next layout() call give a new result.
  EXPECT_EQ(field->layout().lineCount(), 1);
  field->setWordWrap(true);
  field->setMultiline(true);
  EXPECT_GT(field->layout().lineCount(), 1);
  // Wrapped text has the box less both gutters to fill, with half a unit of tolerance.
  EXPECT_LE(field->textWidth(), 60 - 2 * TextField::kGutter + 0.5);

  auto lines = make<TextField>();
  lines->setText("a\nb");
  EXPECT_EQ(lines->layout().lineCount(), 1);
  // The break was in the text all along; only the multiline setting decides whether it starts a
  // new line.
  lines->setMultiline(true);
  EXPECT_EQ(lines->layout().lineCount(), 2);
}

TEST(TextFieldBox, SizingChangesTheBoxNotTheScale) {
  auto field = make<TextField>();
  field->setBoxSize(200, 24);
  field->setText("a long label that overflows its box by far, far too much");
  EXPECT_EQ(field->width(), 200);  // the box, whatever the text
  EXPECT_EQ(field->height(), 24);
  // Width is box width times scale, and setWidth() changes the box. At scale 2 a box of 120
  // measures 240, and asking for 100 then makes the box 50.
  field->setWidth(120);
  EXPECT_EQ(field->scaleX(), 1);
  EXPECT_EQ(field->boxWidth(), 120);
  field->setScaleX(2);
  EXPECT_EQ(field->width(), 240);
  field->setWidth(100);
  EXPECT_EQ(field->boxWidth(), 50);
  EXPECT_EQ(field->width(), 100);
}

TEST(TextFieldPointer, HitByItsBoxTakenByDynamicFieldsNotWhenHidden) {
  auto stage = Stage::create(400, 300, 24);
  auto page = stage->addChild(make<Container>());
  auto label = page->addChild(make<TextField>());
  label->setPosition(10, 10);
  label->setBoxSize(100, 20);  // empty text: the box still takes the press
  auto art = page->addChild(make<TextField>(TextFieldType::Static));
  art->setPosition(10, 100);
  art->setBoxSize(100, 20);
  art->setText("static");

  struct Case {
    const char* name;
    Point at;
    DisplayObject* want;
  };
  // The label covers (10, 10) to (110, 30), so x = 105 hits and x = 150 misses. A miss gives the
  // stage and not the page, while a point on the static field gives the page that holds it.
  const Case cases[] = {
      {"inside the dynamic field's box", {105, 25}, label.get()},
      {"outside every box", {150, 25}, stage.get()},
      {"a static field is art: its container takes the press", {20, 110}, page.get()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(stage->objectAt(c.at), c.want);
  }

  label->setVisible(false);
  EXPECT_EQ(stage->objectAt({20, 20}), stage.get());
}

TEST(TextFieldType, InputFieldsTakeFocusOthersDoNot) {
  EXPECT_TRUE(TextField(TextFieldType::Input).acceptsFocus());
  EXPECT_FALSE(TextField(TextFieldType::Dynamic).acceptsFocus());
  EXPECT_FALSE(TextField(TextFieldType::Static).takesPointer());
  EXPECT_TRUE(TextField(TextFieldType::Dynamic).takesPointer());
}

}  // namespace
}  // namespace lectern::rt
