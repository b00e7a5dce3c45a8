// The sample book driven headless from the opening animation to the exit, and a check that
// every navigation button in its art leads to a module that exists.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <regex>

#include "runtime/core/cost_limits.h"
#include "runtime/display/text_field.h"
#include "runtime/graphics/pixel_probe.h"
#include "runtime/media/module_sound_decoder.h"
#include "runtime/media/null_audio_device.h"
#include "runtime/media/sound_data.h"
#include "runtime/media/sound_system.h"
#include "runtime/module/module.h"
#include "runtime/module/module_pack.h"
#include "runtime/module/module_sounds.h"
#include "runtime/platform/application_exit.h"
#include "runtime/platform/standard_folders.h"
#include "shell/bytes_content.h"
#include "shell/shell_host.h"
#include "shell/shell_main.h"
#include "support/build_kinds.h"
#include "support/folder_platform.h"
#include "support/test_stage.h"

namespace lectern::shell {
namespace {

const std::filesystem::path kApp = LECTERN_APP_DIR;

// Runs the real shell on a test stage with no sound device. A test calls startBook, presses
// buttons by name and lets frames pass, then reads the log, the navigation state and the holder on
// show. Member order matters: the audio device takes the loop of t, so t comes before sounds, and
// host comes last so that it is destroyed before the stage it uses.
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
    // The constants go to two places: the override reaches the shell, the argument below tells the
    // host how to run it. DeviceBuildWithoutAHostEndsTheApplication gives the two different values
    // on purpose.
    Main::useBuildConstants(constants);
    host = std::make_unique<ShellHost>(t.stage(), constants);
    ASSERT_TRUE(host->start(kApp));
    t.frames(1);
  }
  void SetUp() override {
    rt::installModuleSoundDecoder();
    rt::overrideApplicationFolder(kApp);
    Main::usePlatform(platform);
    // Notes left by an earlier run would otherwise satisfy the check that the whiteboard saved
    // marn5.xml.
    std::filesystem::remove_all(platform->documentsFolder());
    std::filesystem::create_directories(platform->documentsFolder());
  }
  // The decoder, platform, constants and application folder are set through free or static
  // functions and outlive the fixture, so each is put back here; a new override in SetUp needs its
  // counterpart. The host is still alive at this point, as members go after TearDown.
  void TearDown() override {
    rt::setModuleSoundDecoder(nullptr);
    Main::usePlatform(nullptr);
    Main::useBuildConstants(std::nullopt);
    rt::overrideApplicationFolder(std::nullopt);
  }
  // Usable only while the host holds a shell: a null root is dereferenced, and a root of another
  // class throws std::bad_cast. After a device build's exit the root is null.
  Main& shell() { return dynamic_cast<Main&>(*host->shellRoot()); }
  const NavigationState& nav() { return shell().cycle()->navigation(); }
  // Presses a button of the page on show and lets the new page load.
  void pressAndLoad(const char* name) {
    // A failed ASSERT leaves only this helper. The test goes on, so its next checks fail as well.
    ASSERT_TRUE(t.pressNamed(name)) << name;
    // The press alone turns the page; the release in the corner just ends it, so that the next
    // press starts afresh.
    t.release(0, 0);
    t.frames(2);
  }
  bool showsChild(const char* name) {
    // There may be no holder, as after the exit, or a holder without content; both count as not
    // showing the child.
    auto holder = shell().shownHolder();
    return holder && holder->content() && holder->content()->childByName(name);
  }
};

TEST_F(SampleBookTest, OpeningThenHomeChapterSectionContentBackAndExit) {
  startBook(test::desktopBuild());
  auto initAni = shell().childAs<rt::MovieClip>("initAni");
  ASSERT_TRUE(initAni);
  EXPECT_TRUE(t.stage().fullScreen());
  // With the frame from startBook this is frame 13, well inside the animation; the 60 frames
  // further down bring the count to 73, past its end and the loading of the home page.
  t.frames(12);
  EXPECT_FALSE(t.logs().containsSubstring("翻頁至"));  // still in the opening animation
  EXPECT_TRUE(initAni->isPlaying());
  t.frames(60);
  EXPECT_FALSE(initAni->visible());
  // The clip is rewound as well as hidden.
  EXPECT_EQ(initAni->currentFrame(), 1);
  const int home = t.logs().indexOf("翻頁至HomePage");
  // The index is used to read the next line, so the test must stop here if the line is absent.
  ASSERT_GE(home, 0);
  EXPECT_EQ(t.logs().lines()[home + 1], "此頁路徑為:" + rt::fileUrl(kApp / "HomePage.lmod"));
  // The search starts at the home page's line, so a "kind:0" logged earlier doesn't count.
  EXPECT_GE(t.logs().indexOf("kind:0", home), 0);
  EXPECT_TRUE(showsChild("dir5"));
  auto loadAni = shell().childAs<rt::MovieClip>("loadAni");
  EXPECT_FALSE(loadAni->visible());
  // Index 0 is the back of the display list: the loading animation has gone below the page again.
  EXPECT_EQ(shell().indexOf(loadAni.get()), 0);

  struct Step {
    const char* press;
    const char* page;
    const char* shownChild;  // a child of the page that should now be on show
  };
  // Each row starts on the page the row before it reached, so the order can't be changed freely.
  // backPrev goes up one level, from content4 to section1, while backDir skips the section and
  // goes from content2 straight to dir2.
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
  // The pointer is off the buttons and nothing plays, so the one channel counted after the move
  // onto dir3 comes from the hover.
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
  startBook(test::desktopBuild());
  t.frames(80);
  pressAndLoad("dir1");
  pressAndLoad("section2");
  ASSERT_TRUE(t.pressNamed("pdfBtn"));
  // The name is built from volume, chapter and section: 5 from "marn5", 1 from dir1, 2 from
  // section2.
  EXPECT_EQ(platform->opened, (std::vector<std::string>{(kApp / "pdf" / "5_1_2.pdf").string()}));
}

TEST_F(SampleBookTest, DeviceBuildRunsUnderTheHostAndUnloadsItselfOnExit) {
  // An absolute device folder is used as it stands, so this build reads the same book as the
  // desktop one.
  const std::string folder = kApp.string() + "/";
  startBook(test::deviceBuild(folder));
  ASSERT_TRUE(host->shellRoot());
  // On a device build the shell sits inside a Loader, and leaving that loader is how it exits.
  EXPECT_TRUE(dynamic_cast<rt::Loader*>(shell().parent()));
  t.frames(80);
  EXPECT_TRUE(t.logs().contains("此頁路徑為:" + rt::fileUrl(folder + "HomePage.lmod")));
  // Holds a share of the shell, so its parent can still be asked for after the host has let it go.
  auto keep = host->shellRoot();
  ASSERT_TRUE(t.pressNamed("exitBtn"));
  EXPECT_FALSE(host->shellRoot());  // the shell has left the host's loader
  EXPECT_FALSE(keep->parent());
  EXPECT_TRUE(app.requested());
}

TEST_F(SampleBookTest, DeviceBuildWithoutAHostEndsTheApplication) {
  Main::useBuildConstants(test::deviceBuild(kApp.string() + "/"));
  // The shell takes itself for a device build, but the desktop host gives it no Loader to leave.
  // It then ends the application and drops its page, while the shell itself stays, so shell()
  // still works below.
  host = std::make_unique<ShellHost>(t.stage(), test::desktopBuild());  // shown alone
  ASSERT_TRUE(host->start(kApp));
  t.frames(80);
  ASSERT_TRUE(t.pressNamed("exitBtn"));
  EXPECT_TRUE(app.requested());
  EXPECT_FALSE(shell().shownHolder());
}

// A shell module that cannot be built fails the start on either kind, before anything is shown,
// so the program can say so and end with its failure code.
TEST_F(SampleBookTest, AShellThatCannotBeBuiltFailsTheStartOnEitherKind) {
  const std::filesystem::path book = std::filesystem::path(LECTERN_BUILD_DIR) / "shell_unbuildable";
  std::filesystem::create_directories(book);
  std::ofstream(book / "shell.lmod") << "not a module";
  for (const BuildConstants& kind :
       {test::desktopBuild(), test::deviceBuild(book.string() + "/")}) {
    SCOPED_TRACE(kind.os);
    // Without this, the error line of the first kind would satisfy the check for the second.
    t.logs().clear();
    // The new host is built before the assignment destroys the earlier one, so on the second round
    // both briefly refer to the same stage.
    host = std::make_unique<ShellHost>(t.stage(), kind);
    EXPECT_FALSE(host->start(book));
    EXPECT_TRUE(t.logs().containsSubstring("Error : 殼層模組無法載入"));
    EXPECT_FALSE(host->shellRoot());
    EXPECT_EQ(t.stage().numChildren(), 0);
  }
}

TEST_F(SampleBookTest, AShellWithoutItsAnimationsStillOpensTheBook) {
  Main::useBuildConstants(test::desktopBuild());
  // Made directly with empty arguments, so the shell has no library to take either animation from.
  auto bare = rt::make<Main>(rt::ClassArgs{});
  t.stage().addChild(bare);
  EXPECT_TRUE(t.logs().contains("Error : 元件庫沒有 initAni 元件,取消播放。"));
  t.frames(2);
  // loadAni is looked for only when a page is turned, so its line stands directly before the one
  // of the first page change and not beside that of initAni.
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
    // The base goes first: it points the application folder at the real book, and the lines below
    // replace that. The other way round, the broken book would be dropped again.
    SampleBookTest::SetUp();
    namespace fs = std::filesystem;
    // copy_file throws when its target exists, and tests here replace dir1.lmod, so every test
    // starts from an empty folder.
    fs::remove_all(book);
    fs::create_directories(book / "dir");
    for (const char* f : {"shell.lmod", "HomePage.lmod", "dir/dir3.lmod", "dir/dir4.lmod"})
      fs::copy_file(kApp / f, book / f);
    std::ofstream(book / "dir" / "dir1.lmod") << "not a module";
    // The whiteboard: a root that is no Page, so without specialOne or specialTwo.
    fs::copy_file(kApp / "WhiteBoard.lmod", book / "WhiteBoard.lmod");
    // The shell's platform and the runtime each have their own application folder; both must name
    // the broken book, or files would be looked for in two places.
    platform->app = book;
    rt::overrideApplicationFolder(book);
    Main::useBuildConstants(test::desktopBuild());
    host = std::make_unique<ShellHost>(t.stage(), test::desktopBuild());
    ASSERT_TRUE(host->start(book));
    t.frames(80);
    // A fatal failure in SetUp keeps the test body from running, so the tests can rely on the home
    // page being on show.
    ASSERT_TRUE(showsChild("dir5"));
  }
  rt::MovieClip& loadAni() { return *shell().childAs<rt::MovieClip>("loadAni"); }
};

TEST_F(BrokenBookTest, AFailedPageChangeKeepsThePageOnShowAndItsState) {
  // Keeps the holder itself, to show later that the same page stayed and was not loaded anew.
  const auto home = shell().shownHolder();
  // Two ways to fail: dir1 can be read but is no module, dir2 has no file at all.
  for (const char* name : {"dir1", "dir2"}) {
    SCOPED_TRACE(name);
    t.logs().clear();
    ASSERT_TRUE(t.pressNamed(name));
    t.frames(2);
    EXPECT_TRUE(t.logs().containsSubstring(std::string("Error : ")));
    EXPECT_EQ(nav().nowPage, "HomePage");
    // The dir2 round is the telling one: nowDir must not have moved to the chapter that failed. In
    // the dir1 round the value would be the same either way.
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
  // section4 is a child of dir3's page, so finding it would mean that the dropped request was
  // shown after all.
  EXPECT_FALSE(showsChild("section4"));
  EXPECT_TRUE(t.logs().containsSubstring("捨棄較早的翻頁 dir3"));
}

TEST_F(BrokenBookTest, AHandOverToARootWithoutItCallsNothingAndEnds) {
  t.logs().clear();
  // Kind 2 asks for specialTwo to be called on the new page, which the whiteboard's root does not
  // have.
  shell().changePageWtihFunc("open_wb", 2);
  t.frames(2);
  EXPECT_EQ(nav().nowPage, "WhiteBoard");
  const int kind = t.logs().indexOf("kind:2");
  ASSERT_GE(kind, 0);
  EXPECT_EQ(t.logs().lines()[kind + 1], "Error : 頁面沒有 specialTwo,略過工具交接。");
  // The kind must fall back to 0 even though nothing was called; otherwise the next plain page
  // change would try the hand-over again. The "kind:0" below can only come from that change, as
  // the log was cleared at the start.
  EXPECT_EQ(shell().cycle()->kind(), 0);
  shell().changePage("backBook");
  t.frames(2);
  EXPECT_TRUE(t.logs().contains("kind:0"));
}

// A page module naming the shell's class would start a shell inside the shell, which loads the
// home page again, and so on without end (a hang found by fuzz_page_module): it is no page, so
// it is refused and the home page stays.
TEST_F(BrokenBookTest, AShellModuleOpenedAsAPageStartsNoSecondShell) {
  // Needed because copy_file does not overwrite.
  std::filesystem::remove(book / "dir" / "dir1.lmod");
  std::filesystem::copy_file(kApp / "shell.lmod", book / "dir" / "dir1.lmod");
  t.logs().clear();
  pressAndLoad("dir1");
  // Long enough for a second shell, had one started, to play its opening animation and turn to its
  // own home page, which takes the first at most 73 frames.
  t.frames(120);
  EXPECT_TRUE(t.logs().contains(
      "Error : 頁面 dir1 的模組無法載入 (its class \"Main\" is not a page),取消翻頁。"));
  // This line belongs to a later guard. Its absence shows that the module is refused before its
  // class gets that far.
  EXPECT_FALSE(
      t.logs().contains("Error: the shell's class inside a page does not start a second shell"));
  EXPECT_EQ(nav().nowPage, "HomePage");
  EXPECT_TRUE(showsChild("dir5"));
  // Counts the page changes: one for the press on dir1. A second shell would add its own.
  int changes = 0;
  for (const std::string& line : t.logs().lines()) changes += line.starts_with("翻頁至");
  EXPECT_EQ(changes, 1);
}

// A PNG that is only its header, declaring w x h pixels: enough for a refusal, which comes first.
Bytes pngHeader(std::uint32_t w, std::uint32_t h) {
  // Signature, then the IHDR chunk, whose length 13 is made up of 4 bytes of width, 4 of height
  // and the 5 added last. No checksum or pixel data follows, so a reader that went on to decode
  // would fail with another message.
  Bytes b{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  // PNG numbers are big-endian, so the highest byte goes first: 8192 becomes 0, 0, 32, 0.
  for (std::uint32_t v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<std::uint8_t>(v >> shift));
  b.insert(b.end(), {8, 6, 0, 0, 0});
  return b;
}

std::string base64(const Bytes& b) {
  static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Each group of three bytes gives four digits, and "=" stands for what a short last group lacks.
  // The 29 bytes of pngHeader make nine full groups and one of two bytes, so 40 characters with
  // one "=" at the end.
  for (std::size_t i = 0; i < b.size(); i += 3) {
    const bool two = i + 1 < b.size(), three = i + 2 < b.size();
    const std::uint32_t v = std::uint32_t{b[i]} << 16 | (two ? std::uint32_t{b[i + 1]} << 8 : 0) |
                            (three ? b[i + 2] : 0);
    // Shifts bind tighter than &, so this reads as (v >> 18) & 63.
    out += digits[v >> 18 & 63];
    out += digits[v >> 12 & 63];
    out += two ? digits[v >> 6 & 63] : '=';
    out += three ? digits[v & 63] : '=';
  }
  return out;
}

// A file that can't be opened gives empty bytes and no error, so a wrong path shows only in the
// checks that use the data.
Bytes fileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Bytes textBytes(std::string_view s) {
  return Bytes(s.begin(), s.end());
}

// Small modules that would cost far more once decoded or drawn than their bytes: each is
// refused whole, with one line that says why, and the page on show stays usable. The first
// cases are at the limits in force; the sums over a module are shown with narrowed limits.
TEST_F(BrokenBookTest, CostlyModulesAreRefusedWithALineWhileThePageStaysUsable) {
  // Left open: each case adds its content and the closing tag. The xlink namespace is needed by
  // the case that embeds a picture.
  const std::string svgHead =
      "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
      "width='80' height='60'>";
  const std::filesystem::path sounds = std::filesystem::path(LECTERN_TEST_DATA_DIR) / "sounds";
  const Bytes halfSecond = fileBytes(sounds / "tone_mono_22k.ogg");
  const Bytes okPng = rt::test::pngBytes(4, 4, 0xff00ff00);
  // Without narrow the limits in force apply; without media the case is the one about the size of
  // the module file.
  struct Case {
    const char* what;
    std::map<std::string, Bytes> media;
    std::function<void(rt::CostLimits&)> narrow;
    std::string line;  // the refusal
  };
  // Each rectangle applies the filter once, so rects(3) makes the three passes that a limit of two
  // refuses.
  auto rects = [](int n) {
    std::string r;
    for (int i = 0; i < n; ++i)
      r += "<rect x='" + std::to_string(i) + "' width='1' height='1' filter='url(#f)'/>";
    return r;
  };
  // 8192 x 4096 is 33554432 pixels, exactly what one picture may have. With the 16 pixels of
  // art/ok.png, wide10 brings the sum to 33554448 and wide11 to 67108880, past 67108864, so wide11
  // is named. Numbers from 10 up keep the map's text order equal to the number order.
  std::map<std::string, Bytes> widePngs;
  for (int i = 10; i < 30; ++i)
    widePngs["art/wide" + std::to_string(i) + ".png"] = pngHeader(8192, 4096);
  const std::string loadFailed = "Error : 頁面 dir1 的模組無法載入 (";
  // Each message must name the limit that was really hit. 8193 x 16 is just 131088 pixels, so that
  // picture fails on its side and not on its area; the embedded picture is measured by its own
  // size, not by the 80 x 60 of the SVG around it.
  const Case cases[] = {
      {"an SVG of a few hundred bytes with a huge blur",
       {{"art/blur.svg", textBytes(svgHead + "<filter id='f' x='-1e6' y='-1e6' width='2e6' "
                                             "height='2e6'><feGaussianBlur stdDeviation='1e8'/>"
                                             "</filter><rect width='80' height='60' "
                                             "filter='url(#f)'/></svg>")}},
       {},
       loadFailed + "picture \"art/blur.svg\" refused: a blur of 100000000, more than 500"},
      {"20 plain 8192 x 4096 PNGs (art/ok.png is counted first)",
       widePngs,
       {},
       loadFailed + "picture \"art/wide11.png\" refused: 8192 x 4096 pixels, which would take "
                    "the module's pictures past 67108864 pixels"},
      {"a PNG larger than a picture may be",
       {{"art/huge.png", pngHeader(8193, 16)}},
       {},
       loadFailed + "picture \"art/huge.png\" refused: 8193 x 16 pixels, more than a picture may "
                    "have (8192 a side, 33554432 in all)"},
      {"an SVG embedding a huge PNG",
       {{"art/embeds.svg",
         textBytes(svgHead + "<image width='8' height='8' xlink:href='data:image/png;base64," +
                   base64(pngHeader(20000, 20000)) + "'/></svg>")}},
       {},
       loadFailed + "picture \"art/embeds.svg\" refused: it embeds a picture of 20000 x 20000 "
                    "pixels, more than a picture may have (8192 a side, 33554432 in all)"},
      {"an hour of silent OGG",
       {{"s/hour.ogg", fileBytes(sounds / "silent_hour.ogg")}},
       {},
       loadFailed + "sound \"s/hour.ogg\" refused: longer than 600 seconds"},
      {"a module file too large to read",
       {},
       {},
       "Error : 無法讀取 " + (book / "dir" / "dir1.lmod").string() + " (read '" +
           (book / "dir" / "dir1.lmod").string() +
           "': 300000000 bytes, more than the 268435456 "
           "allowed),取消翻頁。"},
      {"an SVG whose filters pass over it too often",
       {{"art/passes.svg",
         textBytes(svgHead + "<filter id='f'><feOffset/></filter>" + rects(3) + "</svg>")}},
       [](rt::CostLimits& l) { l.svgPasses = 2; },
       loadFailed + "picture \"art/passes.svg\" refused: its filters and masks make 3 passes "
                    "over it, more than 2"},
      {"more sound than the module's may have",
       {{"s/a.ogg", halfSecond}, {"s/b.ogg", halfSecond}},
       [](rt::CostLimits& l) { l.moduleSoundSeconds = 0.8; },
       loadFailed + "sound \"s/b.ogg\" refused: it would take the module's sounds past 0.8 "
                    "seconds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path file = book / "dir" / "dir1.lmod";
    std::filesystem::remove(file);
    // 300000000 bytes is above the 268435456 allowed, so the size alone must decide and the
    // content plays no part.
    if (c.media.empty()) {
      // Sparse: were it read before being refused, that would take seconds and the memory.
      std::ofstream{file};
      std::filesystem::resize_file(file, 300000000);
    } else {
      std::string xml =
          "<module class='Page' width='800' height='600'><options form='A'/>"
          "<library><picture id='ok' src='art/ok.png'/>";
      // Ids follow the map's order by path, after the "ok" picture written first. That order
      // decides which item is the one to pass a module's limit.
      int n = 0;
      for (const auto& [path, bytes] : c.media)
        xml += std::string(path.starts_with("art/") ? "<picture" : "<sound") + " id='m" +
               std::to_string(n++) + "' src='" + path + "'/>";
      xml +=
          "</library><button name='backHome'><up><shape rect='0 0 100 40'/></up></button>"
          "</module>";
      // A copy, since the cases are const and art/ok.png goes into each module.
      std::map<std::string, Bytes> media = c.media;
      media["art/ok.png"] = okPng;
      auto packed = rt::module::packModule(xml, "module.xml", [&](const std::string& path) {
        auto it = media.find(path);
        return it == media.end() ? std::nullopt : std::optional<Bytes>(it->second);
      });
      // The message is evaluated only on failure, so errors.front() is not called on an empty list
      // after a success.
      ASSERT_TRUE(packed.bytes) << packed.errors.front();
      std::ofstream(file, std::ios::binary)
          .write(reinterpret_cast<const char*>(packed.bytes->data()),
                 static_cast<std::streamsize>(packed.bytes->size()));
    }
    rt::CostLimits limits;
    // Calling an empty std::function throws, hence the test.
    if (c.narrow) c.narrow(limits);
    // Set after packing and ended with each round, so it covers the loading alone and no case
    // hands its limits to the next.
    rt::ScopedCostLimits narrowed(limits);
    t.logs().clear();
    pressAndLoad("dir1");
    EXPECT_TRUE(t.logs().containsSubstring(c.line)) << c.line;
    int errors = 0;  // one line for one reason
    for (const std::string& line : t.logs().lines()) errors += line.starts_with("Error");
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(nav().nowPage, "HomePage");
    EXPECT_TRUE(showsChild("dir5"));
  }
  // Within the limits, the same module loads; and the home page still leads on.
  {
    // dir1.lmod is still the file of the last case, with the same sound twice. One fits within 0.8
    // seconds and two do not, but two fit within 1.2.
    rt::CostLimits limits;
    limits.moduleSoundSeconds = 1.2;
    rt::ScopedCostLimits narrowed(limits);
    pressAndLoad("dir1");
    EXPECT_EQ(nav().nowPage, "dir1");
  }
  // backHome is the one button written into the packed module, so it is the way back from there.
  pressAndLoad("backHome");
  pressAndLoad("dir3");
  EXPECT_EQ(nav().nowPage, "dir3");
}

// Every navigation button of every page leads to a module (or PDF) that exists.
TEST(SampleBook, EveryButtonLeadsToAPageThatExists) {
  const std::string ext(rt::kModuleExtension);
  // A file that can't be read or built is reported and gives no names, so the walk goes on and one
  // run finds all broken pages. The names are taken before stop().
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
  const std::regex chapter("dir(\\d+)"), section("section(\\d)(\\d)"),
      content("5-(\\d)-(\\d)-\\d+");
  for (auto& entry : std::filesystem::recursive_directory_iterator(kApp)) {
    const std::string stem = entry.path().stem().string();
    // These two modules are not pages of the book, so they are neither checked nor counted.
    if (entry.path().extension() != ext || stem == "shell" || stem == "demo") continue;
    ++pages;
    for (const std::string& n : childNames(entry.path())) {
      // Pages whose name holds no chapter or section, such as HomePage, are treated as chapter 1,
      // section 1. For the others the numbers come from the file name: 5-2-1-3 gives d = 2 and s =
      // 1, so its backPrev must lead to section21.
      std::string d = "1", s = "1";
      // m is used again by the next match, so its text is copied out at once. It points into stem,
      // which must therefore be a named string that outlives it.
      if (std::regex_match(stem, m, chapter)) d = m[1];
      if (std::regex_match(stem, m, section) || std::regex_match(stem, m, content))
        d = m[1], s = m[2];
      if (n.starts_with("dir")) expectFile(kApp / "dir" / (n + ext), stem);
      if (n.starts_with("section"))
        expectFile(kApp / "dir" / ("section" + d + n.substr(7) + ext), stem);
      // The prefix has seven letters, so substr(7) is the number: content3 on section12 must lead
      // to page/5-1-2-3.
      if (n.starts_with("content"))
        expectFile(kApp / "page" / ("5-" + d + "-" + s + "-" + n.substr(7) + ext), stem);
      if (n == "backDir") expectFile(kApp / "dir" / ("dir" + d + ext), stem);
      if (n == "backPrev") expectFile(kApp / "dir" / ("section" + d + s + ext), stem);
      if (n == "open_wb") expectFile(kApp / ("WhiteBoard" + ext), stem);
      if (n == "pdfBtn") expectFile(kApp / "pdf" / ("5_" + d + "_" + s + ".pdf"), stem);
    }
  }
  // Guards against an empty walk: with a wrong folder no button would be checked and the test
  // would pass.
  EXPECT_GT(pages, 60);
}

// No text of any module shows a character reference as written (a line break "&#10;" whose
// semicolon was turned into another mark shows as "&#10；").
TEST(SampleBook, NoTextShowsAnUnreadCharacterReference) {
  std::vector<std::string> found;
  // Needs a named std::function type, since the lambda calls itself through walk, which auto would
  // not allow.
  std::function<void(const rt::Container&, const std::string&)> walk =
      [&](const rt::Container& c, const std::string& where) {
        for (const auto& child : c.children()) {
          if (auto* text = dynamic_cast<const rt::TextField*>(child.get());
              text && text->text().find("&#") != std::string::npos)
            found.push_back(where + ": " + text->text());
          // Asked apart from the text check, so the search reaches texts at any depth.
          if (auto* inner = dynamic_cast<const rt::Container*>(child.get())) walk(*inner, where);
        }
      };
  for (auto& entry : std::filesystem::recursive_directory_iterator(kApp)) {
    if (entry.path().extension() != std::string(rt::kModuleExtension)) continue;
    auto bytes = bytesContent::read(entry.path());
    std::string error;
    auto m = bytes ? rt::Module::fromBytes(*bytes, error) : nullptr;
    ASSERT_TRUE(m) << entry.path() << ": " << error;
    walk(*m->root(), entry.path().stem().string());
    m->stop();
  }
  // Finds are collected over all modules, so one failure lists them all.
  EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
}

}  // namespace
}  // namespace lectern::shell
