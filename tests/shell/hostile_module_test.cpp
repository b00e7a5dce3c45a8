// Hostile module files pressed into through the shell as a chapter page: each is refused with
// one line that says why, or it loads; either way the next press works, no socket is opened
// and the memory stays bounded. (Modules past the media limits are in sample_book_test.cpp.)
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "runtime/module/module_pack.h"
#include "runtime/platform/application_exit.h"
#include "runtime/platform/standard_folders.h"
#include "shell/shell_host.h"
#include "shell/shell_main.h"
#include "support/build_kinds.h"
#include "support/folder_platform.h"
#include "support/hostile_modules.h"
#include "support/test_stage.h"

namespace lectern::shell {
namespace {

namespace fs = std::filesystem;

// Source folder of the built modules. The fixture copies from it and never writes to it; hostile
// files go into the separate book folder.
const fs::path kApp = LECTERN_APP_DIR;

// Counts the descriptors of this process whose link under /proc/self/fd starts with "socket:", so
// it works on Linux. The error_code overload returns an empty path for a link that cannot be read,
// which adds 0 instead of throwing.
int openSockets() {
  int n = 0;
  for (const auto& fd : fs::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    n += fs::read_symlink(fd.path(), ec).string().starts_with("socket:");
  }
  return n;
}

// On Linux ru_maxrss is in kilobytes and is a high-water mark that does not fall when memory is
// freed. The difference of two calls is therefore growth beyond the earlier peak, not current use.
long peakKilobytes() {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  return use.ru_maxrss;
}

// Runs a real ShellHost on a small book of three copied modules. dir/dir1.lmod is absent at first;
// the test writes each case under that name.
class HostileModuleTest : public ::testing::Test {
 protected:
  rt::ApplicationExit app;
  test::TestStage t;
  fs::path book = fs::path(LECTERN_BUILD_DIR) / "shell_hostile_book";
  std::shared_ptr<test::FolderPlatform> platform = std::make_shared<test::FolderPlatform>(
      book, fs::path(LECTERN_BUILD_DIR) / "shell_hostile_documents");
  std::unique_ptr<ShellHost> host;

  // Folders are emptied first so that files of an earlier run cannot be loaded. The folder
  // override, platform and build constants are process-wide, so they are set before the host is
  // built.
  void SetUp() override {
    fs::remove_all(book);
    fs::create_directories(book / "dir");
    for (const char* f : {"shell.lmod", "HomePage.lmod", "dir/dir3.lmod"})
      fs::copy_file(kApp / f, book / f);
    fs::remove_all(platform->documentsFolder());
    fs::create_directories(platform->documentsFolder());
    rt::overrideApplicationFolder(book);
    Main::usePlatform(platform);
    Main::useBuildConstants(test::desktopBuild());
    host = std::make_unique<ShellHost>(t.stage(), test::desktopBuild());
    ASSERT_TRUE(host->start(book));
    // Lets the start-up run until the home page is up; its dir5 button is the sign, checked on the
    // next line.
    t.frames(80);
    ASSERT_TRUE(showsChild("dir5"));
  }
  void TearDown() override {
    // The host goes first, while the platform and folder it was started with are still in place;
    // then the process-wide settings are cleared for the next test.
    host.reset();
    Main::usePlatform(nullptr);
    Main::useBuildConstants(std::nullopt);
    rt::overrideApplicationFolder(std::nullopt);
  }
  Main& shell() { return dynamic_cast<Main&>(*host->shellRoot()); }
  const NavigationState& nav() { return shell().cycle()->navigation(); }
  // Gives false, not a crash, when no holder is shown or the holder has no content yet.
  bool showsChild(const char* name) {
    auto holder = shell().shownHolder();
    return holder && holder->content() && holder->content()->childByName(name);
  }
  // The two frames give the requested page time to load and be installed. A failed ASSERT here
  // returns from this helper but not from the calling test.
  void pressAndLoad(const char* name) {
    ASSERT_TRUE(t.pressNamed(name)) << name;
    t.release(0, 0);
    t.frames(2);
  }
};

TEST_F(HostileModuleTest, EachIsRefusedWithOneLineOrLoadsAndTheBookGoesOn) {
  // The parenthesis stays open because the reason of the case is appended to it, and the whole is
  // searched for as a substring.
  const std::string refused = "Error : 頁面 dir1 的模組無法載入 (";
  const long peakBefore = peakKilobytes();
  const int socketsBefore = openSockets();
  for (const test::HostileModule& c : test::hostileModules(kApp)) {
    SCOPED_TRACE(c.what);
    const rt::module::Bytes bytes = c.file();
    ASSERT_FALSE(bytes.empty());
    // The stream is a temporary, closed at the end of this statement, so the file is complete on
    // disk before dir1 is pressed. Truncation removes what a longer earlier case left.
    std::ofstream(book / "dir" / "dir1.lmod", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    t.logs().clear();
    pressAndLoad("dir1");
    EXPECT_EQ(openSockets(), socketsBefore);
    // An empty refusal marks a case that must load; the page is then left by its own backHome
    // button.
    if (c.refusal.empty()) {
      EXPECT_EQ(nav().nowPage, "dir1");
      pressAndLoad("backHome");
    } else {
      const std::string refusal = refused + c.refusal;
      EXPECT_TRUE(t.logs().containsSubstring(refusal)) << refusal;
      int errors = 0;
      for (const std::string& line : t.logs().lines()) errors += line.starts_with("Error");
      EXPECT_EQ(errors, 1);
      EXPECT_EQ(nav().nowPage, "HomePage");
    }
    // The page on show leads on.
    ASSERT_TRUE(showsChild("dir5"));
    // A good page is opened and left again, which proves the shell still navigates and puts the
    // next case back on HomePage.
    pressAndLoad("dir3");
    EXPECT_EQ(nav().nowPage, "dir3");
    pressAndLoad("backBook");
    ASSERT_EQ(nav().nowPage, "HomePage");
  }
  // The cases' files and what a load holds while it is refused, not what they would expand to
  // (gigabytes).
  EXPECT_LT(peakKilobytes() - peakBefore, 768 * 1024);
}

}  // namespace
}  // namespace lectern::shell
