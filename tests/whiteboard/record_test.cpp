// The teaching record: read at start-up, written on close in strip order, and an unreadable
// record kept aside before the first save replaces it.
#include <gtest/gtest.h>

#include <thread>

#include "runtime/platform/application_exit.h"
#include "runtime/platform/temp_folder.h"
#include "support/record_texts.h"
#include "whiteboard/whiteboard_fixture.h"

namespace lectern::whiteboard::testing {
namespace {

using Rows = std::vector<RecordRow>;

// Characters that XML reserves are typed into both a note and a name, so the round trip shows that
// each is escaped on saving and restored on reading.
TEST_F(WhiteboardTest, ClosingSavesTheTabsInStripOrderAndTheNextVisitReadsThemBack) {
  open();
  pressAt(textArea());
  ts.type("一 < 二 > 三 & \"四\"");
  key(rt::keys::kReturn);
  ts.type("下一行");
  click("add_btn");
  pressAt(textArea());
  ts.type("note two");
  // The press selects the whole name, so what is typed replaces the "2" the new tab was given.
  pressAt(part(tab(1), "name_txt"));
  ts.type("a<b>&\"c\"");
  click("close_wb");

  Rows expected{{"1", "一 < 二 > 三 & \"四\"\n下一行"}, {"a<b>&\"c\"", "note two"}};
  // Fatal, because the next line indexes into `saves`.
  ASSERT_EQ(shellObject->saves.size(), 1u);
  EXPECT_EQ(shellObject->saves[0], expected);
  EXPECT_EQ(shellObject->pages, std::vector<std::string>{"close_wb"});

  open();
  EXPECT_EQ(board->rows(), expected);
  // A board that opens from a record selects its last tab, so the second note is the one shown.
  EXPECT_EQ(selectedLabel(), "a<b>&\"c\"");
  EXPECT_EQ(textArea().text(), "note two");
}

TEST_F(WhiteboardTest, ClassWideValuesStartAfreshOnEveryVisit) {
  open();
  // These two pointers are only compared later and not followed, since the second open() puts
  // another board in place.
  tapClass* first = tapClass::nowTap.get();
  mainTextClass* text = mainTextClass::instance.get();
  open();
  ts.loop().runDue();
  EXPECT_NE(tapClass::nowTap.get(), nullptr);
  EXPECT_NE(tapClass::nowTap.get(), first);
  EXPECT_NE(mainTextClass::instance.get(), text);
  // The class-wide pointers must lead to the parts of the board now open. One left over from the
  // first visit would send presses and scrolling to a board that is gone.
  EXPECT_EQ(whiteBoardMain::instance.get(), board.get());
  EXPECT_EQ(scrollClass::target.get(), &textArea());
}

// A file the record reader can make no tabs from. `keptAside` tells whether it holds something
// that the first save would destroy.
struct BadRecord {
  const char* name;
  std::string bytes;
  bool keptAside;
};

class BadRecords : public WhiteboardTest, public ::testing::WithParamInterface<BadRecord> {};

TEST_P(BadRecords, OpenWithOneEmptyTabAndKeepWhatCouldBeLost) {
  rt::testing::writeFile(recordFile(), GetParam().bytes);
  open();
  EXPECT_EQ(labels(), std::vector<std::string>{"1"});
  EXPECT_EQ(textArea().text(), "");
  click("add_btn");  // the buttons work
  // The tab the board starts with and the one just added; the same two are expected in the record
  // below.
  EXPECT_EQ(strip().tabCount(), 2);
  click("close_wb");
  ASSERT_EQ(shellObject->saves.size(), 1u);

  // 1798712100 is 2026-12-31 10:15:00 UTC.
  std::filesystem::path copy = docs / "marn5.xml.unreadable-20261231-101500";
  if (GetParam().keptAside) {
    ASSERT_TRUE(std::filesystem::exists(copy));
    // The copy must match byte for byte, as it is the only place left that holds the old content.
    EXPECT_EQ(rt::testing::readFile(copy), GetParam().bytes);
    EXPECT_TRUE(ts.logs().containsSubstring(copy.string()));
  } else {
    EXPECT_FALSE(std::filesystem::exists(copy));
  }
  // The record now holds the board's tabs, and the next close makes no second copy.
  Rows read;
  // Parsing the file again shows that the save replaced the bad record, whether or not a copy was
  // made.
  ASSERT_TRUE(shell::parseRecordXml(rt::testing::readFile(recordFile()), read));
  EXPECT_EQ(read.size(), 2u);
  open();
  click("close_wb");
  // Two entries are the record and its copy, one is the record alone. A third would mean that the
  // second close had copied a good record.
  EXPECT_EQ(rt::testing::entryCount(docs.path()), GetParam().keptAside ? 2 : 1);
}

// The first three files hold no notes, so nothing is kept aside. The others do hold something,
// even where the XML is well formed but not a record, or has more depth or entries than the reader
// takes. The binary case gives its length of 16 because the string would otherwise end at its
// first zero byte.
INSTANTIATE_TEST_SUITE_P(
    Files, BadRecords,
    ::testing::Values(BadRecord{"Empty", "", false}, BadRecord{"WhiteSpace", " \n\t", false},
                      BadRecord{"NoEntries", "<recordText>\n</recordText>", false},
                      BadRecord{"NotXml", "<recordText><sub1 name=\"x\">half", true},
                      BadRecord{"OtherXml", "<notes><n>keep me</n></notes>", true},
                      BadRecord{"Binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), true},
                      BadRecord{"NestedTooDeep", test::nestedRecord(100000), true},
                      BadRecord{"HugeTabCount", test::recordOfEntries(100000), true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(WhiteboardTest, TextThatIsNotUtf8OpensMendedAndTheOriginalIsKept) {
  // A note in Big5, as a legacy editor writes it, with a control character XML cannot carry.
  const std::string bytes =
      "<recordText><sub1 name=\"\xA6\x57\">\xB5\xA7\xB0\x4F\x01!</sub1></recordText>";
  rt::testing::writeFile(recordFile(), bytes);
  open();
  const std::string r = "\xEF\xBF\xBD";  // U+FFFD
  // Each byte that is not part of valid UTF-8 becomes one U+FFFD, and the control character is
  // dropped. In the name, the first byte is replaced and 0x57 stays as the letter W; in the text,
  // three bytes are replaced, 0x4F stays as O, and the exclamation mark follows it.
  EXPECT_EQ(board->rows(), (Rows{{r + "W", r + r + r + "O!"}}));
  click("close_wb");
  Rows read;
  shell::RecordParse parse = shell::parseRecordXml(rt::testing::readFile(recordFile()), read);
  ASSERT_TRUE(parse) << parse.problem;
  // What was saved is the mended text, so reading it again finds nothing to repair.
  EXPECT_FALSE(parse.repaired);
  EXPECT_EQ(read, (Rows{{r + "W", r + r + r + "O!"}}));
  // A record that opened after mending is kept under "damaged", while one that could not be read
  // at all is kept under "unreadable".
  EXPECT_EQ(rt::testing::readFile(docs / "marn5.xml.damaged-20261231-101500"), bytes);
}

// Sets the file's time `hours` before now, so that which copy is newer does not hang on the
// file system's clock.
void ageFile(const std::filesystem::path& file, int hours) {
  std::filesystem::last_write_time(
      file, std::filesystem::file_time_type::clock::now() - std::chrono::hours(hours));
}

// The parameter is the errno that writes into the documents folder fail with.
class UnwritableDocuments : public WhiteboardTest, public ::testing::WithParamInterface<int> {};

TEST_P(UnwritableDocuments, NotesGoToASpareAndComeBackOnTheNextVisits) {
  writeRecord({{"1", "before"}});
  // An hour old, so the spare written below is the newer of the two and the next visit opens it.
  ageFile(recordFile(), 1);
  const std::string before = rt::testing::readFile(recordFile());
  const Rows notes{{"1", "before"}, {"2", "written while the folder could not be"}};
  {
    // Lasts for two visits, to the end of the block. Reading still works meanwhile, so the old
    // record can be compared with `before`.
    rt::WriteFailPoint fail(docs.path(), GetParam());
    open();
    click("add_btn");
    pressAt(textArea());
    ts.type("written while the folder could not be");
    click("close_wb");
    EXPECT_EQ(rt::testing::readFile(recordFile()), before);
    ASSERT_TRUE(std::filesystem::exists(spareFile(1)));
    EXPECT_TRUE(ts.logs().containsSubstring("saved to " + spareFile(1).string()));

    // The folder still cannot be written: the notes are there, and go to the spare again.
    open();
    EXPECT_EQ(board->rows(), notes);
    // This board was opened from the spare and saves to it again; the record must still be
    // untouched.
    click("close_wb");
    EXPECT_EQ(rt::testing::readFile(recordFile()), before);
  }
  // Writable again: the notes are there, their save goes into the record and the spare goes.
  open();
  EXPECT_EQ(board->rows(), notes);
  click("close_wb");
  Rows read;
  ASSERT_TRUE(shell::parseRecordXml(rt::testing::readFile(recordFile()), read));
  EXPECT_EQ(read, notes);
  // The spare goes only now that its notes are in the record. Left behind, it would be one more
  // copy for later visits to weigh by age.
  EXPECT_FALSE(std::filesystem::exists(spareFile(1)));
  // The older record that the spare took the place of is kept.
  EXPECT_EQ(rt::testing::readFile(docs / "marn5.xml.older-20261231-101500"), before);
}

INSTANTIATE_TEST_SUITE_P(Folders, UnwritableDocuments, ::testing::Values(ENOSPC, EROFS),
                         [](const auto& p) { return p.param == ENOSPC ? "Full" : "ReadOnly"; });

TEST_F(WhiteboardTest, WhenTheFirstSpareCannotBeWrittenEitherTheNextOneTakesTheNotes) {
  rt::WriteFailPoint full(docs.path(), ENOSPC);
  // With the documents folder and the first spare both full, the save has to move on to the
  // second.
  rt::WriteFailPoint fullToo(spareFile(1).parent_path(), ENOSPC);
  open();
  pressAt(textArea());
  ts.type("kept");
  click("close_wb");
  EXPECT_FALSE(std::filesystem::exists(recordFile()));
  EXPECT_TRUE(std::filesystem::exists(spareFile(2)));
  open();
  EXPECT_EQ(board->rows(), (Rows{{"1", "kept"}}));
}

TEST_F(WhiteboardTest, WithoutADocumentsFolderTheNotesGoToASpareAndComeBack) {
  std::filesystem::remove_all(docs.path());  // a user without ~/Documents
  open();
  pressAt(textArea());
  ts.type("no documents folder");
  click("close_wb");
  // A save that ended in a spare counts as a save: the board closes and the page is left.
  EXPECT_EQ(shellObject->pages, std::vector<std::string>{"close_wb"});
  EXPECT_TRUE(ts.logs().containsSubstring("saved to " + spareFile(1).string()));
  open();
  EXPECT_EQ(board->rows(), (Rows{{"1", "no documents folder"}}));
}

TEST_F(WhiteboardTest, WhenTheNotesCanBeSavedNowhereTheBoardStaysOpenWithThem) {
  {
    // The documents folder and both spares refuse the write, so the save has no place left to try.
    rt::WriteFailPoint full(docs.path(), ENOSPC);
    rt::WriteFailPoint fullToo(spareFile(1).parent_path(), EROFS);
    rt::WriteFailPoint fullAsWell(spareFile(2).parent_path(), ENOSPC);
    open();
    pressAt(textArea());
    ts.type("nowhere to go");
    click("close_wb");
    // No page was left: closing now would lose the notes, which exist only on the board.
    EXPECT_TRUE(shellObject->pages.empty());
    EXPECT_TRUE(ts.logs().containsSubstring("the whiteboard stays open"));
    EXPECT_EQ(board->rows(), (Rows{{"1", "nowhere to go"}}));
  }
  // The fail points ended with the block. The board has not been opened again, so these are the
  // notes that stayed on it.
  click("close_wb");  // room again: the same close saves and leaves
  EXPECT_EQ(shellObject->pages, std::vector<std::string>{"close_wb"});
  Rows read;
  ASSERT_TRUE(shell::parseRecordXml(rt::testing::readFile(recordFile()), read));
  EXPECT_EQ(read, (Rows{{"1", "nowhere to go"}}));
}

TEST_F(WhiteboardTest, TheNewestReadableCopyOpensAndTheOthersAreKept) {
  struct Case {
    const char* name;
    std::optional<Rows> record, spare1, spare2;  // none: no such file
    int recordAge, spare1Age, spare2Age;         // hours
    Rows opened;
    std::vector<std::filesystem::path> keptAs;  // beside their files
  };
  const std::string older = "marn5.xml.older-20261231-101500";
  // The highest age is the oldest file, and an age counts only where its file exists. In "spare
  // newer" the record is 2 hours old and the spare 1, so the spare opens and the record is kept as
  // older. In "no record" the second spare, 1 hour old, wins over the first, 2 hours old, which is
  // kept in its own folder.
  const Case cases[] = {
      {"spare newer",
       Rows{{"r", "record"}},
       Rows{{"s", "spare"}},
       std::nullopt,
       2,
       1,
       0,
       Rows{{"s", "spare"}},
       {docs / older}},
      {"record newer",
       Rows{{"r", "record"}},
       Rows{{"s", "spare"}},
       std::nullopt,
       1,
       2,
       0,
       Rows{{"r", "record"}},
       {spares / "data" / older}},
      {"no record",
       std::nullopt,
       Rows{{"s", "spare"}},
       Rows{{"t", "temp"}},
       0,
       2,
       1,
       Rows{{"t", "temp"}},
       {spares / "data" / older}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Copies from the case before would otherwise pass for copies made by this one, since their
    // names are the same.
    for (const auto& folder : {docs.path(), spares / "data", spares / "temp"})
      std::filesystem::remove_all(folder);
    std::filesystem::create_directories(docs.path());
    auto put = [&](const std::filesystem::path& file, const std::optional<Rows>& rows, int age) {
      if (!rows) return;
      // Escapes a copy of the rows, so that those in the table stay plain text for the comparison
      // with what the board opens.
      Rows escaped = *rows;
      for (auto& row : escaped) row.text = shell::escapeRecordText(row.text);
      rt::testing::writeFile(file, shell::buildRecordXml(escaped));
      ageFile(file, age);
    };
    put(recordFile(), c.record, c.recordAge);
    put(spareFile(1), c.spare1, c.spare1Age);
    put(spareFile(2), c.spare2, c.spare2Age);
    open();
    EXPECT_EQ(board->rows(), c.opened);
    click("close_wb");
    Rows read;
    ASSERT_TRUE(shell::parseRecordXml(rt::testing::readFile(recordFile()), read));
    EXPECT_EQ(read, c.opened);
    // After the save the record holds the opened rows and neither spare remains under its own
    // name, whether it was the one opened or an older one kept aside.
    EXPECT_FALSE(std::filesystem::exists(spareFile(1)));
    EXPECT_FALSE(std::filesystem::exists(spareFile(2)));
    for (const auto& copy : c.keptAs) EXPECT_TRUE(std::filesystem::exists(copy)) << copy;
  }
}

TEST_F(WhiteboardTest, AnExitSavesTheNotesOnTheLoopOrFromTheirCopyOnAnotherThread) {
  for (bool onLoop : {true, false}) {
    SCOPED_TRACE(onLoop ? "on the loop" : "on another thread");
    // Without this the second pass would open the tabs saved by the first and not start with one
    // empty tab.
    std::filesystem::remove(recordFile());
    rt::ApplicationExit app;
    open();
    pressAt(textArea());
    ts.type("first");
    click("add_btn");
    pressAt(textArea());
    ts.type("second");
    // The rename has not been ended by Return or by a press elsewhere, yet the exit must save the
    // name as typed so far.
    pressAt(part(tab(1), "name_txt"));  // a rename still being typed
    ts.type("名");
    if (onLoop) {
      app.request(0);
    } else {
      // The loop's thread waits in join() while the save runs, so the save cannot count on the
      // loop for anything: it has to work from the copy of the notes kept for it.
      std::thread watcher([&] { EXPECT_TRUE(app.runExitSaves(false)); });
      watcher.join();
    }
    Rows read;
    ASSERT_TRUE(shell::parseRecordXml(rt::testing::readFile(recordFile()), read));
    EXPECT_EQ(read, (Rows{{"1", "first"}, {"名", "second"}}));
  }
}

TEST_F(WhiteboardTest, TheCopyThatAnExitSavesFromKnowsOfAClosedTab) {
  rt::ApplicationExit app;
  open();
  pressAt(textArea());
  ts.type("kept");
  click("add_btn");
  pressAt(textArea());
  ts.type("closed");
  pressAt(part(tab(1), "cls_btn"));
  // Follows directly on the press that closes the tab, so that press itself must have brought the
  // copy up to date; a stale one would bring the closed note back.
  std::thread watcher([&] { EXPECT_TRUE(app.runExitSaves(false)); });
  watcher.join();
  Rows read;
  ASSERT_TRUE(shell::parseRecordXml(rt::testing::readFile(recordFile()), read));
  EXPECT_EQ(read, (Rows{{"1", "kept"}}));
}

// A tab closed and another added, with no press between them to bring the copy up to date,
// leave the count as it was: the copy follows the tabs themselves, each name with its note.
TEST_F(WhiteboardTest, TheCopyThatAnExitSavesFromFollowsATabClosedAndAnotherAdded) {
  rt::ApplicationExit app;
  open();
  pressAt(textArea());
  ts.type("closed");
  click("add_btn");
  pressAt(textArea());
  ts.type("kept");
  // Calls the strip directly, past the buttons. There were two tabs before and there are two
  // after, so a check of the count alone would see no change.
  strip().removeTab(&tab(0));
  strip().addTab(strip().newTab());
  pressAt(textArea());
  ts.type("new");
  std::thread watcher([&] { EXPECT_TRUE(app.runExitSaves(false)); });
  watcher.join();
  Rows read;
  ASSERT_TRUE(shell::parseRecordXml(rt::testing::readFile(recordFile()), read));
  // Both tabs are called "2": the new one is named when one tab is left. Only the notes tell the
  // rows apart, and a copy out of step would pair a name with the note of the closed tab.
  EXPECT_EQ(read, (Rows{{"2", "kept"}, {"2", "new"}}));
}

TEST_F(WhiteboardTest, AfterItsCloseTheBoardSavesNoMoreOnExit) {
  rt::ApplicationExit app;
  open();
  click("close_wb");
  // With the record gone, a save on exit would show itself by making the file again.
  std::filesystem::remove(recordFile());
  app.request(0);
  EXPECT_FALSE(std::filesystem::exists(recordFile()));
}

TEST_F(WhiteboardTest, ACopyTakesTheNextFreeName) {
  rt::testing::writeFile(recordFile(), "broken <");
  rt::testing::writeFile(docs / "marn5.xml.unreadable-20261231-101500", "older");
  open();
  click("close_wb");
  EXPECT_EQ(rt::testing::readFile(docs / "marn5.xml.unreadable-20261231-101500"), "older");
  // The time in the name is the same as that of the file already there, so the new copy gets "-2"
  // and the earlier one keeps its content.
  EXPECT_EQ(rt::testing::readFile(docs / "marn5.xml.unreadable-20261231-101500-2"), "broken <");
}

TEST_F(WhiteboardTest, ARecordThatCannotBeCopiedIsMovedAsideWhole) {
  // A folder in the record's place cannot be read as a file nor copied as one.
  rt::testing::writeFile(docs / "marn5.xml" / "notes.txt", "keep");
  open();
  EXPECT_EQ(labels(), std::vector<std::string>{"1"});
  click("close_wb");
  std::filesystem::path aside = docs / "marn5.xml.unreadable-20261231-101500";
  // The file inside came along, so the folder was moved as a whole and its place is free for a
  // record that is a plain file.
  EXPECT_EQ(rt::testing::readFile(aside / "notes.txt"), "keep");
  Rows read;
  EXPECT_TRUE(shell::parseRecordXml(rt::testing::readFile(recordFile()), read));
}

TEST_F(WhiteboardTest, AnEntryWithoutANameGivesAnEmptyName) {
  rt::testing::writeFile(
      recordFile(), "<recordText><sub1>first</sub1><sub1 name=\"b\">second</sub1></recordText>");
  open();
  // The entry is kept with an empty name and not dropped, so its note is still reachable.
  EXPECT_EQ(labels(), (std::vector<std::string>{"", "b"}));
}

TEST_F(WhiteboardTest, ABoardShownByItselfDoesNothingOnClose) {
  // This record is there to be ignored: had the board read it, the tab would be called "x" and not
  // "1".
  writeRecord({{"x", "y"}});
  auto holder = rt::make<rt::Loader>();
  ts.stage().addChild(holder);  // no shell above the holder
  holder->loadBytes(whiteboardModule());
  ts.loop().runDue();
  board = std::dynamic_pointer_cast<whiteBoardMain>(holder->content());
  ASSERT_TRUE(board);
  EXPECT_EQ(labels(), std::vector<std::string>{"1"});  // no book code, no record
  click("close_wb");
  // Without a shell above it the board has nothing to save through, so the close must neither save
  // nor turn a page, and must not fail either.
  EXPECT_TRUE(shellObject->saves.empty());
  EXPECT_TRUE(shellObject->pages.empty());
}

}  // namespace
}  // namespace lectern::whiteboard::testing
