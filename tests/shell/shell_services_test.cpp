#include <gtest/gtest.h>

#include <fstream>

#include "shell/chapter_pdf.h"
#include "shell/exit_rule.h"
#include "shell/record_file.h"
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

TEST(ExitRule, ByBuildAndHost) {
  EXPECT_EQ(exitStep(testing::desktopConstants(), false), ExitStep::EndApplication);
  EXPECT_EQ(exitStep(testing::desktopConstants(), true), ExitStep::EndApplication);
  EXPECT_EQ(exitStep(testing::deviceConstants(), true), ExitStep::UnloadFromHost);
  EXPECT_EQ(exitStep(testing::deviceConstants(), false), ExitStep::EndApplication);
}

TEST(RecordFile, SaveLogsEscapesInPlaceAndReplacesTheFile) {
  FakePlatform platform;
  std::vector<RecordRow> rows = {{"第1頁", "a\n<b>"}, {"x", "&"}};
  rt::LogCapture log;
  ASSERT_TRUE(saveTeachingRecord(rows, "marn5", platform));
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"$ARY:第1頁,a\n<b>,x,&"}));
  EXPECT_EQ(rows, (std::vector<RecordRow>{{"第1頁", "a%aa%%bb%b%cc%"}, {"x", "&"}}));
  const std::string file = "/home/t/Documents/marn5.xml";
  ASSERT_EQ(platform.files.count(file), 1u);
  EXPECT_EQ(platform.files[file], buildRecordXml(rows));

  // Saving twice leaves only the second list.
  std::vector<RecordRow> second = {{"only", "one"}};
  ASSERT_TRUE(saveTeachingRecord(second, "marn5", platform));
  EXPECT_EQ(platform.files[file], buildRecordXml(second));
}

TEST(RecordFile, AFailedWriteLeavesTheOldRecord) {
  FakePlatform platform;
  std::vector<RecordRow> rows = {{"a", "1"}};
  saveTeachingRecord(rows, "marn5", platform);
  const std::string old = platform.files["/home/t/Documents/marn5.xml"];
  platform.failWrites = true;
  std::vector<RecordRow> next = {{"b", "2"}};
  rt::LogCapture log;
  EXPECT_FALSE(saveTeachingRecord(next, "marn5", platform));
  EXPECT_TRUE(
      log.contains("Error : 教學紀錄無法寫入 /home/t/Documents/marn5.xml (Permission denied)"));
  EXPECT_EQ(platform.files["/home/t/Documents/marn5.xml"], old);
}

TEST(RecordFile, ReadsWhatWasWritten) {
  const auto dir = std::filesystem::path(LECTERN_BUILD_DIR) / "shell_record_test";
  std::filesystem::create_directories(dir);
  std::vector<RecordRow> rows = {{"n\"&", " <x>\n y "}};
  std::vector<RecordRow> escaped = rows;
  for (RecordRow& r : escaped) r = {escapeRecordText(r.name), escapeRecordText(r.text)};
  std::ofstream(dir / "marn5.xml", std::ios::binary) << buildRecordXml(escaped);
  std::vector<RecordRow> read;
  ASSERT_TRUE(readTeachingRecord(recordFile(dir, "marn5"), read));
  EXPECT_EQ(read, (std::vector<RecordRow>{{"n\"&", "<x>\n y"}}));
  std::vector<RecordRow> untouched = {{"keep", "me"}};
  EXPECT_FALSE(readTeachingRecord(dir / "missing.xml", untouched));
  EXPECT_EQ(untouched, (std::vector<RecordRow>{{"keep", "me"}}));
}

}  // namespace
}  // namespace lectern::shell
