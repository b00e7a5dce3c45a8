// The teaching record: read at start-up, written on close in strip order, and an unreadable
// record kept aside before the first save replaces it.
#include <gtest/gtest.h>

#include "runtime/platform/temp_folder.h"
#include "whiteboard/whiteboard_fixture.h"

namespace lectern::whiteboard::testing {
namespace {

using Rows = std::vector<RecordRow>;

TEST_F(WhiteboardTest, ClosingSavesTheTabsInStripOrderAndTheNextVisitReadsThemBack) {
  open();
  pressAt(textArea());
  ts.type("一 < 二 > 三 & \"四\"");
  key(rt::keys::kReturn);
  ts.type("下一行");
  click("add_btn");
  pressAt(textArea());
  ts.type("note two");
  pressAt(part(tab(1), "name_txt"));
  ts.type("a<b>&\"c\"");
  click("close_wb");

  Rows expected{{"1", "一 < 二 > 三 & \"四\"\n下一行"}, {"a<b>&\"c\"", "note two"}};
  ASSERT_EQ(shellObject->saves.size(), 1u);
  EXPECT_EQ(shellObject->saves[0], expected);
  EXPECT_EQ(shellObject->pages, std::vector<std::string>{"close_wb"});

  open();
  EXPECT_EQ(board->rows(), expected);
  EXPECT_EQ(selectedLabel(), "a<b>&\"c\"");
  EXPECT_EQ(textArea().text(), "note two");
}

TEST_F(WhiteboardTest, ClassWideValuesStartAfreshOnEveryVisit) {
  open();
  tapClass* first = tapClass::nowTap.get();
  mainTextClass* text = mainTextClass::instance.get();
  open();
  ts.loop().runDue();
  EXPECT_NE(tapClass::nowTap.get(), nullptr);
  EXPECT_NE(tapClass::nowTap.get(), first);
  EXPECT_NE(mainTextClass::instance.get(), text);
  EXPECT_EQ(whiteBoardMain::instance.get(), board.get());
  EXPECT_EQ(scrollClass::target.get(), &textArea());
}

struct BadRecord {
  const char* name;
  const char* bytes;
  bool keptAside;
};

class BadRecords : public WhiteboardTest, public ::testing::WithParamInterface<BadRecord> {};

TEST_P(BadRecords, OpenWithOneEmptyTabAndKeepWhatCouldBeLost) {
  rt::testing::writeFile(recordFile(), GetParam().bytes);
  open();
  EXPECT_EQ(labels(), std::vector<std::string>{"1"});
  EXPECT_EQ(textArea().text(), "");
  click("add_btn");  // the buttons work
  EXPECT_EQ(strip().tabCount(), 2);
  click("close_wb");
  ASSERT_EQ(shellObject->saves.size(), 1u);

  // 1798712100 is 2026-12-31 10:15:00 UTC.
  std::filesystem::path copy = docs / "marn5.xml.unreadable-20261231-101500";
  if (GetParam().keptAside) {
    ASSERT_TRUE(std::filesystem::exists(copy));
    EXPECT_EQ(rt::testing::readFile(copy), GetParam().bytes);
    EXPECT_TRUE(ts.logs().containsSubstring(copy.string()));
  } else {
    EXPECT_FALSE(std::filesystem::exists(copy));
  }
  // The record now holds the board's tabs, and the next close makes no second copy.
  Rows read;
  ASSERT_TRUE(shell::parseRecordXml(rt::testing::readFile(recordFile()), read));
  EXPECT_EQ(read.size(), 2u);
  open();
  click("close_wb");
  EXPECT_EQ(rt::testing::entryCount(docs.path()), GetParam().keptAside ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadRecords,
    ::testing::Values(BadRecord{"Empty", "", false}, BadRecord{"WhiteSpace", " \n\t", false},
                      BadRecord{"NoEntries", "<recordText>\n</recordText>", false},
                      BadRecord{"NotXml", "<recordText><sub1 name=\"x\">half", true},
                      BadRecord{"OtherXml", "<notes><n>keep me</n></notes>", true},
                      BadRecord{"Binary", "\x89PNG\r\n\x1a\n", true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(WhiteboardTest, ACopyTakesTheNextFreeName) {
  rt::testing::writeFile(recordFile(), "broken <");
  rt::testing::writeFile(docs / "marn5.xml.unreadable-20261231-101500", "older");
  open();
  click("close_wb");
  EXPECT_EQ(rt::testing::readFile(docs / "marn5.xml.unreadable-20261231-101500"), "older");
  EXPECT_EQ(rt::testing::readFile(docs / "marn5.xml.unreadable-20261231-101500-2"), "broken <");
}

TEST_F(WhiteboardTest, ARecordThatCannotBeCopiedIsMovedAsideWhole) {
  // A folder in the record's place cannot be read as a file nor copied as one.
  rt::testing::writeFile(docs / "marn5.xml" / "notes.txt", "keep");
  open();
  EXPECT_EQ(labels(), std::vector<std::string>{"1"});
  click("close_wb");
  std::filesystem::path aside = docs / "marn5.xml.unreadable-20261231-101500";
  EXPECT_EQ(rt::testing::readFile(aside / "notes.txt"), "keep");
  Rows read;
  EXPECT_TRUE(shell::parseRecordXml(rt::testing::readFile(recordFile()), read));
}

TEST_F(WhiteboardTest, AnEntryWithoutANameGivesAnEmptyName) {
  rt::testing::writeFile(
      recordFile(), "<recordText><sub1>first</sub1><sub1 name=\"b\">second</sub1></recordText>");
  open();
  EXPECT_EQ(labels(), (std::vector<std::string>{"", "b"}));
}

TEST_F(WhiteboardTest, ABoardShownByItselfDoesNothingOnClose) {
  writeRecord({{"x", "y"}});
  auto holder = rt::make<rt::Loader>();
  ts.stage().addChild(holder);  // no shell above the holder
  holder->loadBytes(whiteboardModule());
  ts.loop().runDue();
  board = std::dynamic_pointer_cast<whiteBoardMain>(holder->content());
  ASSERT_TRUE(board);
  EXPECT_EQ(labels(), std::vector<std::string>{"1"});  // no book code, no record
  click("close_wb");
  EXPECT_TRUE(shellObject->saves.empty());
  EXPECT_TRUE(shellObject->pages.empty());
}

}  // namespace
}  // namespace lectern::whiteboard::testing
