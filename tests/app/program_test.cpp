// The lectern program from the outside: its options, a headless run of the sample book with a
// screenshot, the demo when no book is installed, and clear failures without a display or with
// a shell module that does not load.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

#include "support/child_process.h"

namespace lectern::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Serves both as the command that is run and as the file that installAlone links or copies.
const std::string kProgram = std::string(LECTERN_APP_DIR) + "/lectern";

// Every test runs the real program as a child process and judges it by its exit code, its captured
// output and the files it leaves in dir_.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name together keep tests running side by side out of each
    // other's folders.
    dir_ = fs::temp_directory_path() /
           ("lectern-program-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The program's path goes in as argv[0] with the options after it, so a test can replace argv[0]
  // alone to start another copy with the same options. Each run of a test names the same two
  // output files, which out() and err() read afresh at each call.
  ChildProcess::Setup setup(std::vector<std::string> args) const {
    ChildProcess::Setup s;
    s.argv = {kProgram};
    s.argv.insert(s.argv.end(), args.begin(), args.end());
    s.env.insert(leakSuppressions());
    s.stderrFile = (dir_ / "stderr.txt").string();
    s.stdoutFile = (dir_ / "stdout.txt").string();
    return s;
  }
  std::string out() const { return readFile((dir_ / "stdout.txt").string()); }
  std::string err() const { return readFile((dir_ / "stderr.txt").string()); }

  fs::path dir_;
};

TEST_F(ProgramTest, HelpNamesEveryOption) {
  ASSERT_EQ(runToEnd(setup({"--help"}), 10s), 0);
  for (const char* option : {"--headless", "--run-ms", "--screenshot", "--help"})
    EXPECT_NE(out().find(option), std::string::npos) << option;
}

TEST_F(ProgramTest, RejectsWrongArguments) {
  // Covers an unknown option, a stray file name, missing and empty values, a value given to a
  // plain switch, and numbers that are no words, not negative and not too large: 1e999 is beyond
  // the range of a double.
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"},          {"book.mod"},       {"--run-ms"},
      {"--run-ms", "soon"}, {"--run-ms", "-5"}, {"--run-ms", "1e999"},
      {"--screenshot"},     {"--headless=yes"}, {"--screenshot="},
  };
  for (const auto& args : cases) {
    std::string line;
    for (const auto& a : args) line += a + " ";
    // Status 2 is kept for usage errors; the tests below expect 1 for a screenshot that cannot be
    // written and 4 for a shell module that does not load.
    EXPECT_EQ(runToEnd(setup(args), 10s), 2) << line;
    EXPECT_NE(err().find("Usage"), std::string::npos) << line;
  }
}

TEST_F(ProgramTest, HeadlessRunWritesStageScreenshot) {
  const fs::path shot = dir_ / "out.png";
  // The same options are given once as separate words and once joined with "=", since both
  // spellings must work.
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--headless", "--run-ms", "3000", "--screenshot", shot.string()},
           {"--headless", "--run-ms=500", "--screenshot=" + shot.string()}}) {
    // Without this the second pass could succeed on the picture left by the first.
    fs::remove(shot);
    ASSERT_EQ(runToEnd(setup(args), 60s), 0) << err();
    // Cairo returns a surface object even when reading fails, so the status has to be checked, not
    // the pointer.
    cairo_surface_t* png = cairo_image_surface_create_from_png(shot.c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    const int w = cairo_image_surface_get_width(png), h = cairo_image_surface_get_height(png);
    EXPECT_GT(w, 0);
    EXPECT_GT(h, 0);
    // A page was drawn: not one flat colour.
    const unsigned char* data = cairo_image_surface_get_data(png);
    const int stride = cairo_image_surface_get_stride(png);
    std::set<std::uint32_t> colours;
    // Every seventh pixel in both directions is enough: an 800x600 picture gives 115 x 86 = 9890
    // samples. Rows are reached by the stride, which may be wider than the pixels in them.
    for (int y = 0; y < h; y += 7)
      for (int x = 0; x < w; x += 7)
        colours.insert(*reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4));
    EXPECT_GT(colours.size(), 8u);
    cairo_surface_destroy(png);
  }
}

// The colour of one pixel of a PNG as 0xRRGGBB.
std::uint32_t rgbAt(cairo_surface_t* png, int x, int y) {
  const unsigned char* row =
      cairo_image_surface_get_data(png) + y * cairo_image_surface_get_stride(png);
  // Cairo keeps a pixel as one 32-bit number in the machine's byte order with red above green
  // above blue, so masking off the top byte leaves 0xRRGGBB.
  return *reinterpret_cast<const std::uint32_t*>(row + x * 4) & 0xFFFFFF;
}

bool nearColour(std::uint32_t a, std::uint32_t b, int tolerance) {
  for (int shift : {0, 8, 16}) {
    // Each channel is compared by itself, as signed numbers so that a negative difference does not
    // wrap. With a tolerance of 8, 0x4A90D9 matches 0x4A98D9 but not 0x4A99D9.
    const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    if (d > tolerance || d < -tolerance) return false;
  }
  return true;
}

TEST_F(ProgramTest, HeadlessRunOpensTheSampleBookAtItsHomePage) {
  const fs::path shot = dir_ / "home.png";
  // Long enough for the opening animation and the home page's load.
  ASSERT_EQ(runToEnd(setup({"--headless", "--run-ms", "6000", "--screenshot", shot.string()}), 60s),
            0)
      << err();
  // The log must show the turn to the home page and no word of the demo, which the program falls
  // back to when it finds no book.
  EXPECT_NE(err().find("翻頁至HomePage"), std::string::npos) << err();
  EXPECT_EQ(err().find("demo"), std::string::npos) << err();
  cairo_surface_t* png = cairo_image_surface_create_from_png(shot.c_str());
  ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(png), 800);
  EXPECT_EQ(cairo_image_surface_get_height(png), 600);
  // Points of the home page's art (book/HomePage): the title band, the paper, the five chapter
  // buttons in their colours, the whiteboard and exit buttons.
  struct Probe {
    const char* what;
    int x, y;
    std::uint32_t rgb;
  };
  // The coordinates are pixels of the 800x600 picture and are not scaled, so they hold only at
  // that size.
  const Probe probes[] = {
      {"title band", 400, 50, 0x4A90D9}, {"paper", 100, 300, 0xFDF6E3},
      {"dir1", 300, 160, 0xE8736C},      {"dir2", 300, 236, 0xF0A030},
      {"dir3", 300, 312, 0x6AAB3C},      {"dir4", 300, 388, 0x4A90D9},
      {"dir5", 300, 463, 0x9B6BC6},      {"open_wb", 90, 552, 0x2AA198},
      {"exitBtn", 718, 552, 0xD9534F},
  };
  for (const Probe& p : probes) {
    const std::uint32_t got = rgbAt(png, p.x, p.y);
    EXPECT_TRUE(nearColour(got, p.rgb, 8)) << p.what << ": " << std::hex << got;
  }
  cairo_surface_destroy(png);
}

// The program alone in a folder of its own (its application folder), with `shell` as the shell
// module's bytes when given.
fs::path installAlone(const fs::path& dir, const std::optional<std::string>& shell) {
  const fs::path folder = dir / "installed";
  fs::create_directories(folder);
  std::error_code ec;
  // A hard link has no target path leading back to the build folder, as a symbolic link would. It
  // cannot cross file systems, so a temporary folder on another one gets a copy instead.
  fs::create_hard_link(kProgram, folder / "lectern", ec);
  if (ec) fs::copy_file(kProgram, folder / "lectern", fs::copy_options::overwrite_existing);
  // The temporary stream closes at the end of this statement, so the bytes are written before the
  // program starts.
  if (shell) std::ofstream(folder / "shell.lmod", std::ios::binary) << *shell;
  return folder / "lectern";
}

TEST_F(ProgramTest, WithoutABookTheDemoIsShown) {
  ChildProcess::Setup s =
      setup({"--headless", "--run-ms", "200", "--screenshot", (dir_ / "demo.png").string()});
  s.argv[0] = installAlone(dir_, std::nullopt).string();
  ASSERT_EQ(runToEnd(s, 60s), 0) << err();
  EXPECT_NE(err().find("showing the demo instead"), std::string::npos) << err();
  EXPECT_TRUE(fs::exists(dir_ / "demo.png"));
}

TEST_F(ProgramTest, AShellModuleThatDoesNotLoadIsAClearFailure) {
  ChildProcess::Setup s = setup({"--headless", "--run-ms", "200"});
  // The file exists but holds no module, which must end in status 4; with no file at all, as in
  // the test above, the demo runs and the status is 0.
  s.argv[0] = installAlone(dir_, "not a module").string();
  EXPECT_EQ(runToEnd(s, 60s), 4) << err();
  EXPECT_NE(err().find("cannot be started"), std::string::npos) << err();
}

TEST_F(ProgramTest, HeadlessRunWithoutLimitEndsWellWhenAskedToStop) {
  const fs::path shot = dir_ / "stopped.png";
  ChildProcess program(setup({"--headless", "--screenshot", shot.string()}));
  ASSERT_TRUE(program.started());
  // Still running on the real clock after a while.
  EXPECT_FALSE(program.waitFor(1500ms));
  // SIGTERM's default action would kill the process, and WIFEXITED would then be false. A normal
  // exit with status 0 and a screenshot shows that the program caught the request and finished its
  // work.
  kill(program.pid(), SIGTERM);
  std::optional<int> status = program.waitFor(30s);
  ASSERT_TRUE(status && WIFEXITED(*status)) << err();
  EXPECT_EQ(WEXITSTATUS(*status), 0) << err();
  EXPECT_TRUE(fs::exists(shot));
}

TEST_F(ProgramTest, UnwritableScreenshotIsAFailure) {
  // The parent folder is never created, so opening the file for writing must fail.
  const fs::path shot = dir_ / "no-such-folder" / "out.png";
  EXPECT_EQ(runToEnd(setup({"--headless", "--run-ms", "100", "--screenshot", shot.string()}), 60s),
            1);
  EXPECT_NE(err().find("cannot write"), std::string::npos) << err();
}

TEST_F(ProgramTest, NoDisplayIsAClearFailure) {
  ChildProcess::Setup s = setup({"--run-ms", "100"});
  // All three are removed because any of them could still lead SDL to a video driver on the
  // machine running the test.
  s.unsetEnv = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
  int code = runToEnd(s, 30s);
  EXPECT_GT(code, 0) << "a crash or hang gives -1";
  EXPECT_NE(err().find("no display"), std::string::npos) << err();
}

}  // namespace
}  // namespace lectern::testing
