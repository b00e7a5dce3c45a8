// The sample book driven headless from the opening animation to the exit, and a check that
// every navigation button in its art leads to a module that exists.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "runtime/media/null_audio_device.h"
#include "runtime/media/sound_data.h"
#include "runtime/media/sound_system.h"
#include "runtime/module/module.h"
#include "runtime/module/module_sounds.h"
#include "runtime/platform/application_exit.h"
#include "runtime/platform/standard_folders.h"
#include "shell/bytes_content.h"
#include "shell/shell_host.h"
#include "shell/shell_main.h"
#include "support/folder_platform.h"
#include "support/test_stage.h"

namespace lectern::shell {
namespace {

const std::filesystem::path kApp = LECTERN_APP_DIR;

class SampleBookTest : public ::testing::Test {
 protected:
  rt::ApplicationExit app;
  test::TestStage t;
  rt::SoundSystem sounds{std::make_unique<rt::NullAudioDevice>(t.loop())};
  std::shared_ptr<test::FolderPlatform> platform = std::make_shared<test::FolderPlatform>(
      kApp, std::filesystem::path(LECTERN_BUILD_DIR) / "shell_book_documents");
  std::unique_ptr<ShellHost> host;

  // Starts the book with the build constants; the host runs the shell as the build kind says.
  void startBook(const BuildConstants& constants) {
    Main::useBuildConstants(constants);
    host = std::make_unique<ShellHost>(t.stage(), constants);
    ASSERT_TRUE(host->start(kApp));
    t.frames(1);
  }
  void SetUp() override {
    rt::setModuleSoundDecoder([](std::span<const std::uint8_t> bytes, const std::string& path) {
      return rt::SoundData::decode(std::as_bytes(bytes), path);
    });
    rt::overrideApplicationFolder(kApp);
    Main::usePlatform(platform);
    std::filesystem::remove_all(platform->documentsFolder());
    std::filesystem::create_directories(platform->documentsFolder());
  }
  void TearDown() override {
    rt::setModuleSoundDecoder(nullptr);
    Main::usePlatform(nullptr);
    Main::useBuildConstants(std::nullopt);
    rt::overrideApplicationFolder(std::nullopt);
  }
  Main& shell() { return dynamic_cast<Main&>(*host->shellRoot()); }
  const NavigationState& nav() { return shell().cycle()->navigation(); }
  // Presses a button of the page on show and lets the new page load.
  void pressAndLoad(const char* name) {
    ASSERT_TRUE(t.pressNamed(name)) << name;
    t.release(0, 0);
    t.frames(2);
  }
  bool showsChild(const char* name) {
    auto holder = shell().shownHolder();
    return holder && holder->content() && holder->content()->childByName(name);
  }
};

TEST_F(SampleBookTest, OpeningThenHomeChapterSectionContentBackAndExit) {
  startBook(BuildConstants::fromBuild());
  auto initAni = shell().childAs<rt::MovieClip>("initAni");
  ASSERT_TRUE(initAni);
  EXPECT_TRUE(t.stage().fullScreen());
  t.frames(12);
  EXPECT_FALSE(t.logs().containsSubstring("翻頁至"));  // still in the opening animation
  EXPECT_TRUE(initAni->isPlaying());
  t.frames(60);
  EXPECT_FALSE(initAni->visible());
  EXPECT_EQ(initAni->currentFrame(), 1);
  const int home = t.logs().indexOf("翻頁至HomePage");
  ASSERT_GE(home, 0);
  EXPECT_EQ(t.logs().lines()[home + 1], "此頁路徑為:" + rt::fileUrl(kApp / "HomePage.lmod"));
  EXPECT_GE(t.logs().indexOf("kind:0", home), 0);
  EXPECT_TRUE(showsChild("dir5"));
  auto loadAni = shell().childAs<rt::MovieClip>("loadAni");
  EXPECT_FALSE(loadAni->visible());
  EXPECT_EQ(shell().indexOf(loadAni.get()), 0);

  struct Step {
    const char* press;
    const char* page;
    const char* shownChild;  // a child of the page that should now be on show
  };
  const Step steps[] = {
      {"dir2", "dir2", "section3"},         {"section1", "section1", "content5"},
      {"content4", "content4", "backPrev"}, {"backPrev", "section1", "backDir"},
      {"content2", "content2", "backDir"},  {"backDir", "dir2", "backBook"},
      {"backBook", "HomePage", "exitBtn"},  {"open_wb", "WhiteBoard", "close_wb"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.press);
    pressAndLoad(s.press);
    EXPECT_EQ(nav().nowPage, s.page);
    EXPECT_TRUE(showsChild(s.shownChild));
  }
  // The whiteboard saves its notes and leaves on a click of its close button.
  ASSERT_TRUE(t.clickNamed("close_wb"));
  t.frames(2);
  EXPECT_EQ(nav().nowPage, "HomePage");
  EXPECT_TRUE(showsChild("exitBtn"));
  EXPECT_TRUE(std::filesystem::exists(platform->documentsFolder() / "marn5.xml"));
  // Hovering a button plays the page's own sound_btn.
  t.move(0, 0);
  EXPECT_EQ(sounds.playingChannels(), 0);
  t.move(400, 300);
  ASSERT_TRUE(t.find("dir3"));
  t.move(t.centreOf(*t.find("dir3")).x, t.centreOf(*t.find("dir3")).y);
  EXPECT_EQ(sounds.playingChannels(), 1);
  EXPECT_FALSE(t.logs().containsSubstring("sound_btn"));
  EXPECT_FALSE(app.requested());
  pressAndLoad("exitBtn");
  EXPECT_TRUE(app.requested());
  EXPECT_FALSE(shell().shownHolder());
}

TEST_F(SampleBookTest, ChapterPdfOfASection) {
  startBook(BuildConstants::fromBuild());
  t.frames(80);
  pressAndLoad("dir1");
  pressAndLoad("section2");
  ASSERT_TRUE(t.pressNamed("pdfBtn"));
  EXPECT_EQ(platform->opened, (std::vector<std::string>{(kApp / "pdf" / "5_1_2.pdf").string()}));
}

TEST_F(SampleBookTest, DeviceBuildRunsUnderTheHostAndUnloadsItselfOnExit) {
  const std::string folder = kApp.string() + "/";
  startBook({"marn5", "Android", folder});
  ASSERT_TRUE(host->shellRoot());
  EXPECT_TRUE(dynamic_cast<rt::Loader*>(shell().parent()));
  t.frames(80);
  EXPECT_TRUE(t.logs().contains("此頁路徑為:" + rt::fileUrl(folder + "HomePage.lmod")));
  auto keep = host->shellRoot();
  ASSERT_TRUE(t.pressNamed("exitBtn"));
  EXPECT_FALSE(host->shellRoot());  // the shell has left the host's loader
  EXPECT_FALSE(keep->parent());
  EXPECT_TRUE(app.requested());
}

TEST_F(SampleBookTest, DeviceBuildWithoutAHostEndsTheApplication) {
  Main::useBuildConstants(BuildConstants{"marn5", "Android", kApp.string() + "/"});
  host = std::make_unique<ShellHost>(t.stage(), BuildConstants::fromBuild());  // shown alone
  ASSERT_TRUE(host->start(kApp));
  t.frames(80);
  ASSERT_TRUE(t.pressNamed("exitBtn"));
  EXPECT_TRUE(app.requested());
  EXPECT_FALSE(shell().shownHolder());
}

TEST_F(SampleBookTest, AShellWithoutItsAnimationsStillOpensTheBook) {
  Main::useBuildConstants(BuildConstants::fromBuild());
  auto bare = rt::make<Main>(rt::ClassArgs{});
  t.stage().addChild(bare);
  EXPECT_TRUE(t.logs().contains("Error : 元件庫沒有 initAni 元件,取消播放。"));
  t.frames(2);
  EXPECT_EQ(t.logs().indexOf("Error : 元件庫沒有 loadAni 元件,取消播放。"),
            t.logs().indexOf("翻頁至HomePage") - 1);
  ASSERT_TRUE(bare->shownHolder());
  EXPECT_TRUE(bare->shownHolder()->content()->childByName("dir1"));
}

// A book folder with the shell and home page of the sample book, a chapter page whose bytes
// are no module, no file at all for another, and the real pages for the rest.
class BrokenBookTest : public SampleBookTest {
 protected:
  std::filesystem::path book = std::filesystem::path(LECTERN_BUILD_DIR) / "shell_broken_book";
  void SetUp() override {
    SampleBookTest::SetUp();
    namespace fs = std::filesystem;
    fs::remove_all(book);
    fs::create_directories(book / "dir");
    for (const char* f : {"shell.lmod", "HomePage.lmod", "dir/dir3.lmod", "dir/dir4.lmod"})
      fs::copy_file(kApp / f, book / f);
    std::ofstream(book / "dir" / "dir1.lmod") << "not a module";
    // A whiteboard whose root is a plain clip: no specialOne or specialTwo.
    fs::copy_file(kApp / "swf" / "demo.lmod", book / "WhiteBoard.lmod");
    platform->app = book;
    rt::overrideApplicationFolder(book);
    Main::useBuildConstants(BuildConstants::fromBuild());
    host = std::make_unique<ShellHost>(t.stage(), BuildConstants::fromBuild());
    ASSERT_TRUE(host->start(book));
    t.frames(80);
    ASSERT_TRUE(showsChild("dir5"));
  }
  rt::MovieClip& loadAni() { return *shell().childAs<rt::MovieClip>("loadAni"); }
};

TEST_F(BrokenBookTest, AFailedPageChangeKeepsThePageOnShowAndItsState) {
  const auto home = shell().shownHolder();
  for (const char* name : {"dir1", "dir2"}) {
    SCOPED_TRACE(name);
    t.logs().clear();
    ASSERT_TRUE(t.pressNamed(name));
    t.frames(2);
    EXPECT_TRUE(t.logs().containsSubstring(std::string("Error : ")));
    EXPECT_EQ(nav().nowPage, "HomePage");
    EXPECT_EQ(nav().nowDir, "dir1");
    EXPECT_EQ(shell().shownHolder(), home);
    EXPECT_FALSE(loadAni().visible());
    EXPECT_FALSE(loadAni().isPlaying());
    EXPECT_EQ(shell().indexOf(&loadAni()), 0);
  }
  // The book goes on from there.
  pressAndLoad("dir3");
  EXPECT_EQ(nav().nowPage, "dir3");
  EXPECT_TRUE(showsChild("section4"));
}

TEST_F(BrokenBookTest, OnlyTheLatestOfTwoQuickRequestsIsShown) {
  ASSERT_TRUE(t.pressNamed("dir3"));
  ASSERT_TRUE(t.pressNamed("dir4"));  // before dir3 has loaded
  t.frames(2);
  EXPECT_EQ(nav().nowPage, "dir4");
  EXPECT_EQ(shell().numChildren(), 3);  // two animations and the one holder on show
  EXPECT_TRUE(showsChild("section2"));
  EXPECT_FALSE(showsChild("section4"));
  EXPECT_TRUE(t.logs().containsSubstring("捨棄較早的翻頁 dir3"));
}

TEST_F(BrokenBookTest, AHandOverToARootWithoutItCallsNothingAndEnds) {
  t.logs().clear();
  shell().changePageWtihFunc("open_wb", 2);
  t.frames(2);
  EXPECT_EQ(nav().nowPage, "WhiteBoard");
  const int kind = t.logs().indexOf("kind:2");
  ASSERT_GE(kind, 0);
  EXPECT_EQ(t.logs().lines()[kind + 1], "Error : 頁面沒有 specialTwo,略過工具交接。");
  EXPECT_EQ(shell().cycle()->kind(), 0);
  shell().changePage("backBook");
  t.frames(2);
  EXPECT_TRUE(t.logs().contains("kind:0"));
}

// Every navigation button of every page leads to a module (or PDF) that exists.
TEST(SampleBook, EveryButtonLeadsToAPageThatExists) {
  const std::string ext(rt::kModuleExtension);
  auto childNames = [&](const std::filesystem::path& file) {
    std::vector<std::string> names;
    auto bytes = bytesContent::read(file);
    std::string error;
    auto m = bytes ? rt::Module::fromBytes(*bytes, error) : nullptr;
    EXPECT_TRUE(m) << file << ": " << error;
    if (m)
      for (auto& c : m->root()->children()) names.push_back(c->name());
    if (m) m->stop();
    return names;
  };
  auto expectFile = [&](const std::filesystem::path& f, const std::string& from) {
    EXPECT_TRUE(std::filesystem::exists(f)) << f << " (from " << from << ")";
  };
  int pages = 0;
  std::smatch m;
  const std::regex chapter("dir(\\d+)"), section("section(\\d)(\\d)"), content("5-(\\d)-(\\d)-\\d");
  for (auto& entry : std::filesystem::recursive_directory_iterator(kApp)) {
    const std::string stem = entry.path().stem().string();
    if (entry.path().extension() != ext || stem == "shell" || stem == "demo") continue;
    ++pages;
    for (const std::string& n : childNames(entry.path())) {
      std::string d = "1", s = "1";
      if (std::regex_match(stem, m, chapter)) d = m[1];
      if (std::regex_match(stem, m, section) || std::regex_match(stem, m, content))
        d = m[1], s = m[2];
      if (n.starts_with("dir")) expectFile(kApp / "dir" / (n + ext), stem);
      if (n.starts_with("section"))
        expectFile(kApp / "dir" / ("section" + d + n.substr(7) + ext), stem);
      if (n.starts_with("content"))
        expectFile(kApp / "page" / ("5-" + d + "-" + s + "-" + n.substr(7) + ext), stem);
      if (n == "backDir") expectFile(kApp / "dir" / ("dir" + d + ext), stem);
      if (n == "backPrev") expectFile(kApp / "dir" / ("section" + d + s + ext), stem);
      if (n == "open_wb") expectFile(kApp / ("WhiteBoard" + ext), stem);
      if (n == "pdfBtn") expectFile(kApp / "pdf" / ("5_" + d + "_" + s + ".pdf"), stem);
    }
  }
  EXPECT_GT(pages, 60);
}

}  // namespace
}  // namespace lectern::shell
