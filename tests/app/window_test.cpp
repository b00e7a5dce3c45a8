// The window backend on a private X display: the program opens full screen, a click at a
// window corner lands on the stage corner, and a person's clicks and typing move through the
// sample book to its exit.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/child_process.h"
#include "app/desktop.h"
#include "app/xvfb_display.h"
#include "runtime/backend/exact_fit.h"
#include "runtime/backend/sdl_window.h"

namespace lectern::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A screen whose shape differs from the stage's, so that exact fit shows.
constexpr int kScreenW = 1000, kScreenH = 700;

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (findProgram("Xvfb").empty()) GTEST_SKIP() << "Xvfb is not installed";
    display_ = XvfbDisplay::start(kScreenW, kScreenH);
    ASSERT_TRUE(display_) << "Xvfb did not start";
    dir_ = fs::temp_directory_path() / ("lectern-window-" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  std::unique_ptr<XvfbDisplay> display_;
  fs::path dir_;
};

// The X server's own account of the program's window (position and size), once it is shown.
std::string windowGeometry(const std::string& display, const fs::path& dir) {
  const std::string xdotool = findProgram("xdotool");
  if (xdotool.empty()) return {};
  ChildProcess::Setup q;
  q.argv = {xdotool, "search", "--sync", "--name", "lectern", "getwindowgeometry"};
  q.env = {{"DISPLAY", display}};
  q.stdoutFile = (dir / "geometry.txt").string();
  runToEnd(q, 20s);
  return readFile(q.stdoutFile);
}

TEST_F(WindowTest, ProgramOpensFullScreen) {
  ChildProcess::Setup s;
  s.argv = {std::string(LECTERN_APP_DIR) + "/lectern", "--run-ms", "3000", "--screenshot",
            (dir_ / "shot.png").string()};
  // In sanitizer builds the graphics drivers that SDL loads keep memory the leak checker
  // cannot place; the window run is not about leaks (the headless runs are checked).
  s.env = {{"DISPLAY", display_->name()}, {"ASAN_OPTIONS", "detect_leaks=0"}};
  s.unsetEnv = {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
  s.stderrFile = (dir_ / "stderr.txt").string();
  ChildProcess program(s);
  ASSERT_TRUE(program.started());
  const std::string geometry = windowGeometry(display_->name(), dir_);
  if (!geometry.empty()) {
    EXPECT_NE(geometry.find("Position: 0,0"), std::string::npos) << geometry;
    EXPECT_NE(
        geometry.find("Geometry: " + std::to_string(kScreenW) + "x" + std::to_string(kScreenH)),
        std::string::npos)
        << geometry;
  }
  std::optional<int> status = program.waitFor(60s);
  ASSERT_TRUE(status && WIFEXITED(*status)) << readFile(s.stderrFile);
  EXPECT_EQ(WEXITSTATUS(*status), 0) << readFile(s.stderrFile);
  EXPECT_TRUE(fs::exists(dir_ / "shot.png"));
}

// Waits for the next pointer press, skipping other events; false after `limit`.
bool nextPress(rt::SdlWindow& w, rt::WindowEvent& e, std::chrono::milliseconds limit) {
  auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (w.nextEvent(50, e) && e.kind == rt::WindowEvent::Kind::PointerDown) return true;
  }
  return false;
}

TEST_F(WindowTest, ClickAtWindowCornerMapsToStageCorner) {
  const std::string xdotool = findProgram("xdotool");
  if (xdotool.empty()) GTEST_SKIP() << "xdotool is not installed";
  setenv("DISPLAY", display_->name().c_str(), 1);
  unsetenv("WAYLAND_DISPLAY");
  // Software drawing: no GL driver is loaded into the test process.
  setenv("SDL_RENDER_DRIVER", "software", 1);
  // The X libraries that SDL opens and closes again keep a little memory for the process,
  // which the leak checker of sanitizer builds cannot place; this test is not about leaks.
  LeakCheckPause pause;
  std::string error;
  std::unique_ptr<rt::SdlWindow> window = rt::SdlWindow::open("lectern", error);
  ASSERT_TRUE(window) << error;
  EXPECT_EQ(window->width(), kScreenW);
  EXPECT_EQ(window->height(), kScreenH);
  // Let the window appear (mapped and drawn) before clicking into it.
  std::vector<std::uint8_t> black(static_cast<std::size_t>(kScreenW) * kScreenH * 4);
  window->present(black.data(), kScreenW * 4);
  for (auto end = std::chrono::steady_clock::now() + 500ms;
       std::chrono::steady_clock::now() < end;) {
    rt::WindowEvent e;
    window->nextEvent(20, e);
  }
  const rt::ExactFit fit{800, 600, static_cast<double>(window->width()),
                         static_cast<double>(window->height())};

  struct Corner {
    int x, y;
    double stageX, stageY;
  };
  const Corner corners[] = {{0, 0, 0, 0},
                            {kScreenW - 1, kScreenH - 1, 800, 600},
                            {kScreenW - 1, 0, 800, 0},
                            {0, kScreenH - 1, 0, 600}};
  for (const Corner& c : corners) {
    ChildProcess::Setup click;
    click.argv = {xdotool, "mousemove", std::to_string(c.x), std::to_string(c.y), "click", "1"};
    click.env = {{"DISPLAY", display_->name()}};
    ASSERT_EQ(runToEnd(click, 10s), 0);
    rt::WindowEvent e;
    ASSERT_TRUE(nextPress(*window, e, 5s)) << c.x << "," << c.y;
    // Within one window pixel of the corner, in stage units.
    EXPECT_NEAR(fit.toStageX(e.x), c.stageX, 800.0 / kScreenW + 1e-9) << c.x << "," << c.y;
    EXPECT_NEAR(fit.toStageY(e.y), c.stageY, 600.0 / kScreenH + 1e-9) << c.x << "," << c.y;
  }
}

TEST_F(WindowTest, ClicksAndTypingGoThroughTheBookToItsExit) {
  const std::string xdotool = findProgram("xdotool");
  if (xdotool.empty()) GTEST_SKIP() << "xdotool is not installed";
  const fs::path home = dir_ / "home";  // the documents folder: the whiteboard's record
  fs::create_directories(home);
  ChildProcess::Setup s;
  // The time limit only bounds a run whose exit never comes.
  s.argv = {std::string(LECTERN_APP_DIR) + "/lectern", "--run-ms", "120000"};
  s.env = {{"DISPLAY", display_->name()},
           {"ASAN_OPTIONS", "detect_leaks=0"},
           {"HOME", home.string()},
           {"XDG_CONFIG_HOME", (home / ".config").string()}};
  s.unsetEnv = {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
  s.stderrFile = (dir_ / "stderr.txt").string();
  ChildProcess program(s);
  ASSERT_TRUE(program.started());
  const Desktop desk(display_->name(), dir_, {800, 600, kScreenW, kScreenH});
  // A click at a point of the stage (the places of the sample book's buttons).
  auto click = [&](double stageX, double stageY) { return desk.click(stageX, stageY); };
  // Every finished page change logs one "kind:" line.
  int changes = 0;
  auto pageShown = [&](const std::string& page) {
    return waitForLog(s.stderrFile, "翻頁至" + page, 1, 20s) &&
           waitForLog(s.stderrFile, "kind:", ++changes, 20s);
  };
  ASSERT_TRUE(pageShown("HomePage")) << readFile(s.stderrFile);
  ASSERT_TRUE(click(400, 236));  // dir2
  ASSERT_TRUE(pageShown("dir2")) << readFile(s.stderrFile);
  ASSERT_TRUE(click(718, 549));  // backBook
  ASSERT_TRUE(waitForLog(s.stderrFile, "翻頁至HomePage", 2, 20s) &&
              waitForLog(s.stderrFile, "kind:", ++changes, 20s))
      << readFile(s.stderrFile);
  ASSERT_TRUE(click(90, 552));  // open_wb
  ASSERT_TRUE(pageShown("WhiteBoard")) << readFile(s.stderrFile);
  ASSERT_TRUE(click(360, 300));  // into the note: text input is on while it has the focus
  // The window turns text input on when it next presents, after the press; a person's typing
  // never starts within the same moment.
  std::this_thread::sleep_for(300ms);
  ASSERT_TRUE(desk.xdo({"type", "--delay", "30", "hello"}));
  ASSERT_TRUE(click(718, 571));  // close_wb saves the notes
  ASSERT_TRUE(waitForLog(s.stderrFile, "翻頁至HomePage", 3, 20s) &&
              waitForLog(s.stderrFile, "kind:", ++changes, 20s))
      << readFile(s.stderrFile);
  EXPECT_NE(readFile((home / "marn5.xml").string()).find("hello"), std::string::npos)
      << readFile((home / "marn5.xml").string());
  ASSERT_TRUE(click(718, 552));  // exitBtn
  std::optional<int> status = program.waitFor(30s);
  ASSERT_TRUE(status && WIFEXITED(*status)) << readFile(s.stderrFile);
  EXPECT_EQ(WEXITSTATUS(*status), 0) << readFile(s.stderrFile);
}

}  // namespace
}  // namespace lectern::testing
