/*
 * Checks which chapter PDF is opened, which step ends the program, and where the whiteboard's
 * notes are saved. The PDF and record tests run against a fake platform: a test sets up its files
 * and failing folders, makes the call, then reads back the fake's files, its opened paths and the
 * captured log. A save escapes the caller's rows in place, tries the record file and then the
 * spares, and clears older copies once the record file is written. The last test asks the real
 * platform instead, changing HOME while it asks for the spare folders.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "shell/chapter_pdf.h"
#include "shell/exit_rule.h"
#include "shell/record_file.h"
#include "shell/system_platform.h"
#include "shell_fakes.h"

namespace lectern::shell {
namespace {

using testing::FakePlatform;

NavigationState at(const char* dir, std::optional<std::string> section) {
  NavigationState s;
  s.nowDir = dir;
  s.nowSection = std::move(section);
  return s;
}

// The numbers in the two names fill the last two places of the file name: "dir2" and "section3"
// give 5_2_3.pdf. The path is the same on both builds, and it is logged even when the file opens.
TEST(ChapterPdf, FileAndLogOnEveryBuild) {
  for (const BuildConstants& constants :
       {testing::desktopConstants(), testing::deviceConstants()}) {
    SCOPED_TRACE(constants.os);
    FakePlatform platform;
    platform.existing.insert("/app/pdf/5_2_3.pdf");
    rt::LogCapture log;
    EXPECT_TRUE(openChapterPdf(at("dir2", "section3"), constants, platform));
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"/app/pdf/5_2_3.pdf"}));
    EXPECT_EQ(platform.opened, (std::vector<std::string>{"/app/pdf/5_2_3.pdf"}));
  }
}

// The two refusals differ in their log. Without a section there is no path to name, so the error
// stands alone; with one, the path is logged first and the error follows. "dir10" also shows that
// the whole number is taken, giving 5_10_2 and not 5_0_2.
TEST(ChapterPdf, BeforeAnySectionOrMissingOpensNothing) {
  FakePlatform platform;
  rt::LogCapture log;
  EXPECT_FALSE(openChapterPdf(at("dir1", std::nullopt), testing::desktopConstants(), platform));
  EXPECT_EQ(log.lines(),
            (std::vector<std::string>{"Error : 尚未開啟任何小節頁,沒有章節PDF可開啟。"}));
  log.clear();
  EXPECT_FALSE(openChapterPdf(at("dir10", "section2"), testing::desktopConstants(), platform));
  EXPECT_EQ(log.lines(),
            (std::vector<std::string>{"/app/pdf/5_10_2.pdf",
                                      "Error : 找不到章節PDF /app/pdf/5_10_2.pdf,不開啟。"}));
  EXPECT_TRUE(platform.opened.empty());
}

// The second argument matters on the device build alone: there true unloads from the host and
// false ends the application, while the desktop build ends the application either way.
TEST(ExitRule, ByBuildAndHost) {
  EXPECT_EQ(exitStep(testing::desktopConstants(), false), ExitStep::EndApplication);
  EXPECT_EQ(exitStep(testing::desktopConstants(), true), ExitStep::EndApplication);
  EXPECT_EQ(exitStep(testing::deviceConstants(), true), ExitStep::UnloadFromHost);
  EXPECT_EQ(exitStep(testing::deviceConstants(), false), ExitStep::EndApplication);
}

TEST(RecordFile, SaveLogsEscapesInPlaceAndReplacesTheFile) {
  FakePlatform platform;
  const RecordPlaces places = recordPlaces(platform, "marn5");
  std::vector<RecordRow> rows = {{"第1頁", "a\n<b>"}, {"x", "&"}};
  rt::LogCapture log;
  EXPECT_EQ(saveTeachingRecord(rows, places, platform), places.file);
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"$ARY:第1頁,a\n<b>,x,&"}));
  // The caller's own rows have changed: a line feed became %aa%, < became %bb% and > became %cc%,
  // while & stays for the XML writer to escape. The log line above still has the plain text, so it
  // was made before the escaping.
  EXPECT_EQ(rows, (std::vector<RecordRow>{{"第1頁", "a%aa%%bb%b%cc%"}, {"x", "&"}}));
  const std::string file = "/home/t/Documents/marn5.xml";
  // Asserted first because operator[] on the next line would quietly add an empty text for a
  // missing key.
  ASSERT_EQ(platform.files.count(file), 1u);
  EXPECT_EQ(platform.files[file], buildRecordXml(rows));

  // Saving twice leaves only the second list.
  std::vector<RecordRow> second = {{"only", "one"}};
  ASSERT_TRUE(saveTeachingRecord(second, places, platform));
  EXPECT_EQ(platform.files[file], buildRecordXml(second));
}

TEST(RecordFile, AFailedWriteKeepsTheOldRecordAndGoesToTheFirstSpareThatTakesIt) {
  const std::string docs = "/home/t/Documents", data = "/home/t/.local/share/lectern",
                    temp = "/tmp/lectern-1000";
  struct Case {
    std::set<std::string> failing;
    // The folder expected to take the record, or nullopt when every folder refuses it.
    std::optional<std::string> savedIn;
  };
  // The folders are tried in the order documents, data, temporary; each case makes one more of
  // them fail, so the expected place moves one step along.
  const Case cases[] = {
      {{docs}, data},
      {{docs, data}, temp},
      {{docs, data, temp}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failing.size());
    FakePlatform platform;
    const RecordPlaces places = recordPlaces(platform, "marn5");
    std::vector<RecordRow> rows = {{"a", "1"}};
    // Nothing fails yet, so this puts an old record in the documents folder for the failed save to
    // leave alone.
    saveTeachingRecord(rows, places, platform);
    const std::string old = platform.files[docs + "/marn5.xml"];
    platform.failingFolders = c.failing;
    // A different row from the first save, or the check of the old record below could not tell the
    // two apart.
    std::vector<RecordRow> next = {{"b", "2"}};
    rt::LogCapture log;
    auto saved = saveTeachingRecord(next, places, platform);
    EXPECT_TRUE(
        log.contains("Error : 教學紀錄無法寫入 " + docs + "/marn5.xml (Permission denied)"));
    EXPECT_EQ(platform.files[docs + "/marn5.xml"], old);
    if (c.savedIn) {
      const std::string spare = *c.savedIn + "/marn5.xml";
      EXPECT_EQ(saved, std::filesystem::path(spare));
      EXPECT_EQ(platform.files[spare], buildRecordXml(next));
      EXPECT_TRUE(log.containsSubstring("saved to " + spare));
      // Only a spare that a restart empties says so.
      EXPECT_EQ(log.containsSubstring(*c.savedIn + " is emptied when the system restarts"),
                *c.savedIn == temp);
    } else {
      EXPECT_FALSE(saved);
      EXPECT_TRUE(log.contains("Error : the whiteboard's notes could not be saved anywhere"));
    }
  }
}

TEST(RecordFile, ASaveToTheRecordFileRemovesTheSpares) {
  FakePlatform platform;
  const RecordPlaces places = recordPlaces(platform, "marn5");
  platform.files["/home/t/.local/share/lectern/marn5.xml"] = "spare";
  platform.files["/tmp/lectern-1000/marn5.xml"] = "spare";
  platform.files["/tmp/lectern-1000/other.xml"] = "another book's";
  std::vector<RecordRow> rows = {{"a", "1"}};
  ASSERT_TRUE(saveTeachingRecord(rows, places, platform));
  // What remains is the newly written record and the other book's file: both spares of marn5 are
  // gone, and a file of another name in the same folder is untouched.
  EXPECT_EQ(platform.files.size(), 2u);
  EXPECT_EQ(platform.files.count("/tmp/lectern-1000/other.xml"), 1u);
}

// The earlier file may go only when the record file itself has been written; a save that lands in
// a spare must leave it where it is.
TEST(RecordFile, ASaveToTheRecordFileTakesTheNotesOutOfTheEarlierFolder) {
  FakePlatform platform;
  RecordPlaces places = recordPlaces(platform, "marn5");
  places.earlier = {"/home/t/marn5.xml"};
  platform.files["/home/t/marn5.xml"] = "read by the board";
  platform.existing.insert("/home/t/marn5.xml");
  platform.failingFolders = {"/home/t/Documents"};
  std::vector<RecordRow> rows = {{"a", "1"}};
  saveTeachingRecord(rows, places, platform);  // to a spare: the earlier file stays
  EXPECT_EQ(platform.files.count("/home/t/marn5.xml"), 1u);
  platform.failingFolders.clear();
  // Capturing starts after the first save, so the message looked for below can come only from the
  // second.
  rt::LogCapture log;
  ASSERT_TRUE(saveTeachingRecord(rows, places, platform));
  EXPECT_EQ(platform.files.count("/home/t/marn5.xml"), 0u);
  EXPECT_TRUE(log.containsSubstring("/home/t/marn5.xml are now in /home/t/Documents/marn5.xml"));
}

// HOME set for the length of a scope.
class HomeFolder {
 public:
  explicit HomeFolder(const char* home) {
    // The value is copied before setenv runs, since changing the variable may invalidate the
    // pointer getenv returned.
    if (const char* was = std::getenv("HOME")) before_ = was;
    ::setenv("HOME", home, 1);
  }
  ~HomeFolder() {
    if (before_) {
      ::setenv("HOME", before_->c_str(), 1);
    } else {
      ::unsetenv("HOME");
    }
  }

 private:
  // Empty when HOME was not set at all, which is restored by unsetting it; a HOME set to "" is
  // kept as a value and set again.
  std::optional<std::string> before_;
};

TEST(SystemPlatform, EachHomeFolderHasSparesOfItsOwnAndOnlyTheTemporaryOneIsFleeting) {
  SystemPlatform platform;
  auto sparesFor = [&](const char* home) {
    // Lives until the lambda returns, so the list is worked out under the given home and the old
    // HOME is back before the next call.
    HomeFolder use(home);
    return platform.spareFolders();
  };
  const auto first = sparesFor("/home/class-a"), second = sparesFor("/home/class-b");
  // The loop below indexes both lists by the first one's size, so unequal sizes must stop the test
  // here.
  ASSERT_EQ(first.size(), second.size());
  ASSERT_GE(first.size(), 2u);
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_NE(first[i], second[i]) << i;
  EXPECT_EQ(first, sparesFor("/home/class-a")) << "the same home, the same spares";
  // The last spare is in the temporary folder, after any in /var/tmp.
  EXPECT_EQ(first.back().parent_path(), std::filesystem::temp_directory_path());
  EXPECT_FALSE(platform.lastsAcrossRestart("/tmp/lectern-1"));
  // A folder on the disk lasts: the build's own, unless this checkout is in the temporary folder.
  const std::filesystem::path build = std::filesystem::path(LECTERN_BUILD_DIR).lexically_normal();
  // The path was normalised first so that dots in it cannot mislead this prefix test; symbolic
  // links are not followed.
  EXPECT_EQ(platform.lastsAcrossRestart(build), !build.string().starts_with("/tmp/"));
}

}  // namespace
}  // namespace lectern::shell
