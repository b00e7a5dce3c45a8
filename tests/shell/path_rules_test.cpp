/*
 * Turns page names into file paths and checks each result against a path written out in full.
 * BuildConstants and the program's folder give PathRules its base folder; each rule then adds its
 * own subfolder and, for some, the module extension. Log lines count as part of the behaviour, so
 * several tests capture them and compare their number and order. The last fixture covers
 * bytesContent::read, which takes such a path to its bytes, with real files in the build folder.
 */
#include "shell/resolve_path.h"

#include <gtest/gtest.h>

#include <fstream>

#include "shell/bytes_content.h"
#include "shell_fakes.h"

namespace lectern::shell {
namespace {

using testing::desktopConstants;
using testing::deviceConstants;
using testing::kModuleExt;

// The constants of the build these tests run in: the desktop build by default, the device
// build when it is configured as one.
TEST(BuildConstants, OfThisBuild) {
  const BuildConstants built = BuildConstants::fromBuild();
  EXPECT_EQ(PathConst::XML_NAME, "marn5");
  EXPECT_EQ(built.volumeDigit(), "5");
  EXPECT_EQ(built.desktop(), PathConst::OS == "PC");
  const std::string_view folder = PathConst::FOLDER_PATH;
  // Has to be an ASSERT: front() and back() of an empty view are undefined.
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.front(), '/');
  EXPECT_EQ(folder.back(), '/');
}

TEST(BuildConstants, VolumeDigitIsTheLastCharacter) {
  EXPECT_EQ((BuildConstants{"abc7", "PC", ""}.volumeDigit()), "7");
  EXPECT_EQ((BuildConstants{"", "PC", ""}.volumeDigit()), "");
  // The last character is a whole UTF-8 character. 五 takes three bytes, so cutting off one byte
  // would give broken text.
  EXPECT_EQ((BuildConstants{"書五", "PC", ""}.volumeDigit()), "五");
  EXPECT_FALSE((BuildConstants{"marn5", "pc", ""}.desktop()));
}

TEST(PathRules, EachRuleJoinsItsFolder) {
  // The desktop constants name the same /storage folder as the device ones, yet the expected
  // desktop paths lie under /opt/lectern: the kind of build decides which folder counts.
  const PathRules desktop(desktopConstants(), "/opt/lectern", kModuleExt);
  // The documents folder is passed but must not show in the results, because the device folder is
  // absolute.
  const PathRules device(deviceConstants(), "/opt/lectern", kModuleExt, "/home/t/Documents");
  const std::string dev = "/storage/external_storage/sdcard1/Pelm_2019A/marn5/";
  struct Case {
    const PathRules& rules;
    std::optional<std::filesystem::path> (PathRules::*rule)(std::string_view) const;
    const char* name;
    std::string location;
  };
  const Case cases[] = {
      {desktop, &PathRules::resolveOther, "HomePage", "/opt/lectern/HomePage.lmod"},
      {device, &PathRules::resolveOther, "HomePage", dev + "HomePage.lmod"},
      {desktop, &PathRules::resolvePage, "5-2-1-3", "/opt/lectern/page/5-2-1-3.lmod"},
      {device, &PathRules::resolvePage, "5-2-1-3", dev + "page/5-2-1-3.lmod"},
      {desktop, &PathRules::resolveDir, "dir2", "/opt/lectern/dir/dir2.lmod"},
      // Three rules append the extension whatever the name ends with; three take it as is.
      {desktop, &PathRules::resolveOther, "x.lmod", "/opt/lectern/x.lmod.lmod"},
      {desktop, &PathRules::resolveSwf, "movie.lmod", "/opt/lectern/swf/movie.lmod"},
      {desktop, &PathRules::resolveSwf, "movie", "/opt/lectern/swf/movie"},
      {desktop, &PathRules::resolveGame, "g1.lmod", "/opt/lectern/game/g1.lmod"},
      {device, &PathRules::resolveMovie, "v1.mp4", dev + "video/v1.mp4"},
      {desktop, &PathRules::resolveSwf, "", "/opt/lectern/swf/"},
      {desktop, &PathRules::resolveOther, "", "/opt/lectern/.lmod"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rt::LogCapture log;
    // Paths compare element by element, so a doubled slash would pass here, while a missing last
    // slash, as in the empty swf name, would not.
    EXPECT_EQ((c.rules.*c.rule)(c.name), std::filesystem::path(c.location));
  }
}

TEST(PathRules, RelativeDeviceFolderLiesUnderTheDocumentsFolder) {
  // The folder has neither a leading nor a trailing slash: the first puts it under the documents
  // folder, and the missing last one is added.
  const PathRules device({"marn5", "Android", "books/marn5"}, "/opt/lectern", kModuleExt,
                         "/home/t/Documents");
  EXPECT_EQ(device.baseFolder(), "/home/t/Documents/books/marn5/");
}

TEST(PathRules, DirRuleLogsTwoLinesEveryCallOthersNone) {
  // The space in the folder shows that the logged lines are encoded URLs and not plain paths.
  const PathRules rules(desktopConstants(), "/opt/le ctern", kModuleExt);
  rt::LogCapture log;
  rules.resolveDir("nothing-here");
  rules.resolveDir("nothing-here");
  const std::string url = "file:///opt/le%20ctern/dir/nothing-here.lmod";
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"dir:" + url, url, "dir:" + url, url}));
  log.clear();
  rules.resolveOther("a");
  rules.resolvePage("a");
  rules.resolveSwf("a");
  rules.resolveGame("a");
  rules.resolveMovie("a");
  EXPECT_TRUE(log.lines().empty());
}

TEST(PathRules, NamesLeavingTheirFolderAreRefusedWithALogLine) {
  const PathRules rules(desktopConstants(), "/opt/lectern", kModuleExt);
  // "x..y" leads nowhere else but is refused too, since two dots anywhere in a name are enough.
  // The backslash counts on every platform.
  for (const char* name : {"../etc/passwd", "a/b", "a\\b", "..", "x..y"}) {
    SCOPED_TRACE(name);
    rt::LogCapture log;
    EXPECT_EQ(rules.resolveSwf(name), std::nullopt);
    EXPECT_EQ(rules.resolveDir(name), std::nullopt);
    ASSERT_EQ(log.lines().size(), 2u);  // one refusal each, no "dir:" lines
    EXPECT_EQ(log.lines()[0],
              "Error : 名稱 " + std::string(name) + " 含有路徑分隔或 ..,拒絕使用。");
  }
  // The length is given because a view made from the bare literal would end at the NUL and hold
  // just "a".
  EXPECT_TRUE(leavesFolder(std::string_view("a\0b", 3)));
  EXPECT_FALSE(leavesFolder("section1.lmod"));
}

class BytesContentTest : public ::testing::Test {
 protected:
  std::filesystem::path dir = std::filesystem::path(LECTERN_BUILD_DIR) / "shell_bytes_test";
  void SetUp() override { std::filesystem::create_directories(dir); }
  void write(const std::string& name, const std::string& content) {
    // The unnamed stream closes at the end of the statement, so the content is on disk before a
    // test reads it back.
    std::ofstream(dir / name, std::ios::binary) << content;
  }
};

TEST_F(BytesContentTest, ReadsWholeFilesAndReportsFailures) {
  std::string big(200000, 'x');
  // A NUL inside the data would cut the result short if it were handled as a C string anywhere on
  // the way.
  big[12345] = '\0';
  write("big.bin", big);
  write("empty.bin", "");
  auto bytes = bytesContent::read(dir / "big.bin");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), big);
  auto empty = bytesContent::read(dir / "empty.bin");
  // An empty file is a success with no bytes; only the optional itself tells it from a failed
  // read.
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());

  std::string error;
  EXPECT_FALSE(bytesContent::read(dir / "missing.bin", &error));
  EXPECT_FALSE(error.empty());
  // Cleared so that the message of the missing file can't satisfy the check for the folder.
  error.clear();
  EXPECT_FALSE(bytesContent::read(dir, &error));  // a folder, as resolveSwf("") gives
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace lectern::shell
