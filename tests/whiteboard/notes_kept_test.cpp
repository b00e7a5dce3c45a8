// Whatever a day brings (many tabs, a second copy of the program, a documents folder that
// appears, a damaged record), every note typed is in the record that the next start opens, or
// in a copy that the log names.
#include <gtest/gtest.h>

#include <functional>

#include "runtime/platform/application_exit.h"
#include "whiteboard/whiteboard_fixture.h"

namespace lectern::whiteboard::testing {
namespace {

using Rows = std::vector<RecordRow>;

// Ages the file's modification time, so which copy counts as newer follows from the hours a case
// gives and not from the order of its writes: a file aged 1 is newer than one aged 2, whichever
// was written first.
void ageFile(const std::filesystem::path& file, int hours) {
  std::filesystem::last_write_time(
      file, std::filesystem::file_time_type::clock::now() - std::chrono::hours(hours));
}

class NotesKeptTest : public WhiteboardTest {
 protected:
  // The members at the end of the class are initialised before this body runs, so `home` already
  // has its path.
  NotesKeptTest() { std::filesystem::create_directories(home); }

  test::FolderPlatform& platform() { return *shellObject->platform; }
  // Adds to the end of the selected note: the press puts the focus in the text area and the End
  // key takes the caret past the last character, so " and today" typed after "from yesterday"
  // gives "from yesterday and today".
  void typeNote(const std::string& text) {
    pressAt(textArea());
    key(rt::keys::kEnd, true);
    ts.type(text);
  }
  // Another copy of the program saving its notes into the same record.
  void otherCopySaves(const std::string& note) {
    Rows rows{{"1", note}};
    // Goes straight to the shell's save, past the open board, which has read its rows already. A
    // failed ASSERT leaves only this helper; the calling case runs on.
    ASSERT_TRUE(shell::saveTeachingRecord(rows, shellObject->recordPlaces(), platform()));
  }
  // The copies that the log says were kept.
  std::vector<std::filesystem::path> keptCopies() {
    // The path is whatever follows " kept as " up to the end of the line, so this works only while
    // the log ends such a line with the path.
    std::vector<std::filesystem::path> out;
    static constexpr std::string_view kKeptAs = " kept as ";
    for (const std::string& line : ts.logs().lines())
      if (auto at = line.find(kKeptAs); at != std::string::npos)
        out.emplace_back(line.substr(at + kKeptAs.size()));
    return out;
  }
  // The next start: each note is in the record it opens or in a copy the log names (as the
  // copy holds it: a copy keeps what the reader would cut or mend).
  void expectEveryNoteKept(const std::vector<std::string>& notes) {
    // Read before open(), so that a copy first logged by the next start does not count. The copies
    // are searched as raw XML, which works because the notes in the cases hold no character that
    // XML escapes.
    std::vector<std::string> copies;
    for (const auto& copy : keptCopies()) copies.push_back(rt::testing::readFile(copy));
    open();
    const Rows opened = board->rows();
    for (const std::string& note : notes) {
      // A note is kept if a row's text contains it or a row's name equals it. A name that was cut
      // short fails the comparison and must then be found in a copy.
      bool kept = std::any_of(opened.begin(), opened.end(),
                              [&](const RecordRow& row) {
                                return row.text.find(note) != std::string::npos || row.name == note;
                              }) ||
                  std::any_of(copies.begin(), copies.end(), [&](const std::string& copy) {
                    return copy.find(note) != std::string::npos;
                  });
      // The message is cut because one of the notes is a name of ten million letters.
      EXPECT_TRUE(kept) << "lost: " << note.substr(0, 60);
    }
  }

  // Must be declared before `home`, whose initialiser uses it.
  rt::testing::TempFolder homeFolder;
  std::filesystem::path home = homeFolder / "home";
};

TEST_F(NotesKeptTest, EveryNoteTypedIsInTheNextRecordOrInACopyTheLogNames) {
  const std::string hugeName = std::string(10'000'000, 'n') + "尾";
  struct Case {
    const char* name;
    std::function<void()> day;
    std::vector<std::string> notes;
    int tabsNextStart;  // 0: not checked
  };
  const Case cases[] = {
      {"1001 tabs",
       [&] {
         open();
         // The board opens with one tab, so 1000 more make the 1001 expected at the next start;
         // the note goes into the last one added.
         for (int i = 0; i < 1000; ++i) click("add_btn");
         typeNote("in the 1001st tab");
         click("close_wb");
       },
       {"in the 1001st tab"},
       1001},
      {"two copies, the record new",
       [&] {
         open();
         typeNote("typed in the copy that closes last");
         // Changes the record while this board is open. The next start shows one tab, so the two
         // saves are not merged and one of the two notes has to be in a logged copy.
         otherCopySaves("typed in the copy that closed first");
         click("close_wb");
       },
       {"typed in the copy that closes last", "typed in the copy that closed first"},
       1},
      {"two copies, the record there",
       [&] {
         writeRecord({{"1", "from yesterday"}});
         open();
         typeNote(" and today");
         otherCopySaves("typed in the copy that closed first");
         click("close_wb");
       },
       {"from yesterday and today", "typed in the copy that closed first"},
       1},
      {"two copies, the other on the exit save",
       [&] {
         // Set up before the board opens; its request(0) takes the place of close_wb, so the save
         // has to come from the exit.
         rt::ApplicationExit app;
         open();
         typeNote("saved as the program ends");
         otherCopySaves("typed in the copy that closed first");
         app.request(0);
       },
       {"saved as the program ends", "typed in the copy that closed first"},
       1},
      {"documents folder appearing later",
       [&] {
         platform().documents = home;  // no documents folder yet: the notes go home
         open();
         typeNote("written while there was no documents folder");
         click("close_wb");
         EXPECT_TRUE(std::filesystem::exists(home / "marn5.xml"));
         platform().documents = docs.path();
         // With `home` listed as an earlier place, the second open() finds the note there, and the
         // close moves it into the documents folder.
         platform().earlier = {home};
         open();
         typeNote(", then more");
         click("close_wb");
         EXPECT_FALSE(std::filesystem::exists(home / "marn5.xml"));
       },
       {"written while there was no documents folder, then more"},
       1},
      {"documents folder appearing later with older notes in it",
       [&] {
         writeRecord({{"1", "older, in the documents folder"}});
         // Two hours here against one for the file in `home` makes the home notes the ones that
         // open; the older record must then survive as a copy.
         ageFile(recordFile(), 2);
         rt::testing::writeFile(home / "marn5.xml",
                                shell::buildRecordXml({{"1", "newer, in the home folder"}}));
         ageFile(home / "marn5.xml", 1);
         platform().earlier = {home};
         open();
         EXPECT_EQ(textArea().text(), "newer, in the home folder");
         click("close_wb");
       },
       {"older, in the documents folder", "newer, in the home folder"},
       1},
      {"huge tab name",
       [&] {
         writeRecord({{hugeName, "under a long name"}});
         open();
         EXPECT_LE(tab(0).label().size(), shell::kMostNameBytes);
         typeNote(", typed at once");
         click("close_wb");
       },
       {hugeName, "under a long name, typed at once"},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from empty folders. The log is cleared below for the same reason:
    // keptCopies() reads all its lines, and a copy from the case before would count.
    for (const auto& folder : {docs.path(), spares.path(), home})
      std::filesystem::remove_all(folder);
    for (const auto& folder : {docs.path(), home}) std::filesystem::create_directories(folder);
    platform().documents = docs.path();
    platform().earlier.clear();
    ts.logs().clear();
    c.day();
    expectEveryNoteKept(c.notes);
    // expectEveryNoteKept() has opened the board again, so this counts the tabs of the next start.
    if (c.tabsNextStart) {
      EXPECT_EQ(strip().tabCount(), c.tabsNextStart);
    }
  }
}

// A spare folder that others may write to may hold notes another user put there: they are
// not opened, and not removed by the save either (they might be this user's after all).
TEST_F(NotesKeptTest, ASpareFolderOthersMayWriteToIsNeitherReadNorEmptied) {
  const std::filesystem::path planted = spareFile(2);
  std::filesystem::create_directories(planted.parent_path());
  // The open permissions are what sets this spare apart, so they must be in place before open()
  // looks at it.
  std::filesystem::permissions(planted.parent_path(), std::filesystem::perms::all);
  rt::testing::writeFile(planted, shell::buildRecordXml({{"1", "planted by someone else"}}));
  open();
  EXPECT_NE(textArea().text(), "planted by someone else");
  EXPECT_TRUE(ts.logs().containsSubstring("neither reads nor removes"));
  typeNote("mine");
  click("close_wb");
  EXPECT_TRUE(std::filesystem::exists(planted));
  EXPECT_NE(rt::testing::readFile(recordFile()).find("mine"), std::string::npos);
}

TEST_F(NotesKeptTest, TheBoardMakesNoMoreTabsThanARecordReadsBack) {
  writeRecord(Rows(shell::kMostRecordEntries, RecordRow{"t", "n"}));
  open();
  ASSERT_EQ(strip().tabCount(), static_cast<int>(shell::kMostRecordEntries));
  EXPECT_EQ(selectedLabel(), "t");
  EXPECT_EQ(strip().index(), static_cast<int>(shell::kMostRecordEntries) - 3);
  // At the limit the button adds nothing and logs why, so the count stays at what the next start
  // can read back.
  click("add_btn");
  EXPECT_EQ(strip().tabCount(), static_cast<int>(shell::kMostRecordEntries));
  EXPECT_TRUE(ts.logs().containsSubstring("no tab was added"));
  click("close_wb");
  open();
  EXPECT_EQ(strip().tabCount(), static_cast<int>(shell::kMostRecordEntries));
}

TEST_F(NotesKeptTest, ARenameIsCutToTheLongestNameARecordReadsBack) {
  open();
  pressAt(part(tab(0), "name_txt"));
  // With a three-byte last character the name is kMostNameBytes + 2 bytes long. A cut exactly at
  // the limit would split that character, so it is dropped whole and kMostNameBytes - 1 bytes
  // remain.
  ts.type(std::string(shell::kMostNameBytes - 1, 'a') + "名");
  click("close_wb");
  EXPECT_EQ(shellObject->saves.at(0).at(0).name, std::string(shell::kMostNameBytes - 1, 'a'));
}

}  // namespace
}  // namespace lectern::whiteboard::testing
