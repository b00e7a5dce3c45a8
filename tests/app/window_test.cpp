// The window backend on a private X display: the program opens full screen, a click at a
// window corner lands on the stage corner, and a person's clicks and typing move through the
// sample book to its exit.
#include <cairo.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>

#include "app/desktop.h"
#include "runtime/backend/exact_fit.h"
#include "runtime/backend/sdl_window.h"
#include "support/child_process.h"
#include "support/xvfb_display.h"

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

// The sample book run in the window on the test's display, driven by xdotool at points of the
// stage (the places of the sample book's buttons). `home` is the home folder: the documents
// folder, where the whiteboard's record lies, and the data folder of its spares unless
// `dataHome` names another.
class BookInWindow {
 public:
  BookInWindow(const XvfbDisplay& display, const fs::path& home, const fs::path& log,
               std::vector<std::string> unsetEnv = {}, std::optional<fs::path> dataHome = {},
               const std::map<std::string, std::string>& env = {})
      : desk_(display.name(), log.parent_path(), {800, 600, kScreenW, kScreenH}),
        log_(log.string()) {
    fs::create_directories(home);
    ChildProcess::Setup s;
    // The time limit only bounds a run whose exit never comes.
    s.argv = {std::string(LECTERN_APP_DIR) + "/lectern", "--run-ms", "120000"};
    s.env = {{"DISPLAY", display.name()},
             {"ASAN_OPTIONS", "detect_leaks=0"},
             {"HOME", home.string()},
             {"XDG_CONFIG_HOME", (home / ".config").string()},
             {"XDG_DATA_HOME", dataHome.value_or(home / ".local/share").string()}};
    s.unsetEnv = {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    s.unsetEnv.insert(s.unsetEnv.end(), unsetEnv.begin(), unsetEnv.end());
    for (const auto& [key, value] : env) s.env[key] = value;
    s.stderrFile = log_;
    program_ = std::make_unique<ChildProcess>(s);
  }

  ChildProcess& program() { return *program_; }
  std::string log() const { return readFile(log_); }

  bool xdo(const std::vector<std::string>& args) { return desk_.xdo(args).has_value(); }
  bool click(double stageX, double stageY) { return desk_.click(stageX, stageY); }
  // Waits until the page has been asked for `times` times in all and the change finished
  // (every finished page change logs one "kind:" line).
  bool pageShown(const std::string& page, int times = 1) {
    return waitForLog(log_, "翻頁至" + page, times, 20s) &&
           waitForLog(log_, "kind:", ++changes_, 20s);
  }
  // A click into the whiteboard's note, then the typing, once the note holds all of it.
  bool typeNote(const std::string& text) {
    // The window turns text input on when it next presents after the press, in the frame that
    // first shows the caret; a person's typing never starts before the caret shows.
    const auto before = desk_.screen();
    if (!before || !click(360, 300)) return false;
    const bool caretShown = pollUntil(
        [&] {
          const auto now = desk_.screen();
          return now && desk_.differ(*before, *now, 0, 90, 400, 230);
        },
        20s);
    if (!caretShown) return false;
    // The note logs a line (its count of lines) for every change, one per typed character.
    const int changes = occurrences(log_, "now:");
    return xdo({"type", "--delay", "30", text}) &&
           waitForLog(log_, "now:", changes + static_cast<int>(text.size()), 20s);
  }
  // Waits until the program has taken everything sent to it so far: a press on the
  // whiteboard's left_btn (which logs "left") comes after it.
  bool inputTaken() { return click(538, 80) && waitForLog(log_, "left\n", ++lefts_, 20s); }

 private:
  Desktop desk_;
  std::string log_;
  std::unique_ptr<ChildProcess> program_;
  int changes_ = 0;
  int lefts_ = 0;
};

TEST_F(WindowTest, ClicksAndTypingGoThroughTheBookToItsExit) {
  if (findProgram("xdotool").empty()) GTEST_SKIP() << "xdotool is not installed";
  const fs::path home = dir_ / "home";
  BookInWindow book(*display_, home, dir_ / "stderr.txt");
  ASSERT_TRUE(book.program().started());
  ASSERT_TRUE(book.pageShown("HomePage")) << book.log();
  ASSERT_TRUE(book.click(400, 236));  // dir2
  ASSERT_TRUE(book.pageShown("dir2")) << book.log();
  ASSERT_TRUE(book.click(718, 549));  // backBook
  ASSERT_TRUE(book.pageShown("HomePage", 2)) << book.log();
  ASSERT_TRUE(book.click(90, 552));  // open_wb
  ASSERT_TRUE(book.pageShown("WhiteBoard")) << book.log();
  ASSERT_TRUE(book.typeNote("hello"));  // text input is on while the note has the focus
  ASSERT_TRUE(book.click(722, 562));    // close_wb saves the notes
  ASSERT_TRUE(book.pageShown("HomePage", 3)) << book.log();
  EXPECT_NE(readFile((home / "marn5.xml").string()).find("hello"), std::string::npos)
      << readFile((home / "marn5.xml").string());
  ASSERT_TRUE(book.click(718, 552));  // exitBtn
  std::optional<int> status = book.program().waitFor(30s);
  ASSERT_TRUE(status && WIFEXITED(*status)) << book.log();
  EXPECT_EQ(WEXITSTATUS(*status), 0) << book.log();
}

TEST_F(WindowTest, NotesThatTheDocumentsFolderCannotTakeAreThereAfterARestart) {
  if (findProgram("xdotool").empty()) GTEST_SKIP() << "xdotool is not installed";
  // The home folder, and with it the documents folder, is one where no file can be made, not
  // even by root: the save goes to the spare in the data folder, and the next run opens it.
  const fs::path home = "/sys";
  const fs::path spare = dir_ / "data/lectern/marn5.xml";
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    BookInWindow book(*display_, home, dir_ / ("stderr" + std::to_string(run) + ".txt"), {},
                      dir_ / "data");
    ASSERT_TRUE(book.program().started());
    ASSERT_TRUE(book.pageShown("HomePage")) << book.log();
    ASSERT_TRUE(book.click(90, 552));  // open_wb
    ASSERT_TRUE(book.pageShown("WhiteBoard")) << book.log();
    if (run == 1) {
      ASSERT_TRUE(book.typeNote("kept aside"));
    }
    ASSERT_TRUE(book.click(722, 562));  // close_wb
    ASSERT_TRUE(book.pageShown("HomePage", 2)) << book.log();
    ASSERT_TRUE(book.click(718, 552));  // exitBtn
    std::optional<int> status = book.program().waitFor(30s);
    ASSERT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << book.log();
    // In the second run nothing is typed: the note saved is the one the board opened.
    EXPECT_NE(book.log().find("$ARY:1,kept aside"), std::string::npos) << book.log();
    EXPECT_NE(book.log().find("saved to " + spare.string()), std::string::npos) << book.log();
    EXPECT_NE(readFile(spare.string()).find("kept aside"), std::string::npos);
  }
}

TEST_F(WindowTest, AStopSignalEndsTheBookWithTheNotesSavedEvenWhileThePageIsBusy) {
  if (findProgram("xdotool").empty()) GTEST_SKIP() << "xdotool is not installed";
  struct Case {
    const char* name;
    int signal;
    bool printDialog;
    int exitCode;
    bool slowHome = false;
  };
  const Case cases[] = {
      {"SIGTERM on the whiteboard", SIGTERM, false, 0},
      {"SIGHUP (the terminal closed) on the whiteboard", SIGHUP, false, 0},
      // The print dialog holds the loop until it is answered, as a long task would: the notes
      // are saved from their copy, and the program ends all the same.
      {"SIGINT while the print dialog holds the loop", SIGINT, true, 128 + SIGINT},
      // A home folder that takes 8 s to flush a file, far past twice the watcher's 3 s grace:
      // the loop's save is never cut, and the run ends as the loop ends it.
      {"SIGTERM with a slow home folder", SIGTERM, false, 0, true},
  };
  int run = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path home = dir_ / ("home" + std::to_string(++run));
    std::map<std::string, std::string> env;
    if (c.slowHome)
      env = {{"LD_PRELOAD", LECTERN_SLOW_FSYNC_LIBRARY},
             {"LECTERN_SLOW_FOLDER", home.string()},
             {"LECTERN_SLOW_MS", "8000"},
             // The preloaded library comes before the sanitizer's runtime in sanitizer builds.
             {"ASAN_OPTIONS", "detect_leaks=0:verify_asan_link_order=0"}};
    // Under the test runner no print dialog opens; here it must.
    BookInWindow book(
        *display_, home, dir_ / ("stderr" + std::to_string(run) + ".txt"),
        c.printDialog ? std::vector<std::string>{"LECTERN_TEST"} : std::vector<std::string>{}, {},
        env);
    ASSERT_TRUE(book.program().started());
    ASSERT_TRUE(book.pageShown("HomePage")) << book.log();
    ASSERT_TRUE(book.click(90, 552));  // open_wb
    ASSERT_TRUE(book.pageShown("WhiteBoard")) << book.log();
    ASSERT_TRUE(book.typeNote("unsaved note"));
    if (c.printDialog) {
      ASSERT_TRUE(book.click(722, 496));  // print_btn
      ASSERT_TRUE(book.xdo({"search", "--sync", "--name", "^Print$"})) << book.log();
    } else {
      ASSERT_TRUE(book.inputTaken()) << book.log();
    }
    kill(book.program().pid(), c.signal);
    std::optional<int> status = book.program().waitFor(30s);
    ASSERT_TRUE(status && WIFEXITED(*status)) << book.log();
    EXPECT_EQ(WEXITSTATUS(*status), c.exitCode) << book.log();
    EXPECT_NE(readFile((home / "marn5.xml").string()).find("unsaved note"), std::string::npos)
        << book.log();
  }
}

// The desktop ends the program while a note is being typed: the window closed (Alt+F4 to the
// window manager), or the display server ended (a logout), when the program cannot reach its loop
// again and saves from the board's copy. Either way the note is where the next start reads it.
TEST_F(WindowTest, NotesTypedWhenTheDesktopEndsTheProgramAreSaved) {
  for (const char* tool : {"xdotool", "openbox"})
    if (findProgram(tool).empty()) GTEST_SKIP() << tool << " is not installed";
  struct Case {
    const char* name;
    bool closeWindow;  // otherwise the display server ends
    int exitCode;
    const char* line;
  };
  const Case cases[] = {
      {"the window closed", true, 0, "saving the notes before the program ends"},
      {"the display server ended", false, 1, "connection to the display was lost"},
  };
  int run = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path scratch = dir_ / ("desktop" + std::to_string(++run));
    fs::create_directories(scratch);
    auto display = XvfbDisplay::start(kScreenW, kScreenH);  // this case's own: it may be ended
    ASSERT_TRUE(display) << "Xvfb did not start";
    auto windowManager = startWindowManager(display->name(), scratch);
    ASSERT_TRUE(windowManager) << readFile((scratch / "openbox.txt").string());
    const fs::path home = scratch / "home";
    BookInWindow book(*display, home, scratch / "stderr.txt");
    ASSERT_TRUE(book.program().started());
    ASSERT_TRUE(book.pageShown("HomePage")) << book.log();
    ASSERT_TRUE(book.click(90, 552));  // open_wb
    ASSERT_TRUE(book.pageShown("WhiteBoard")) << book.log();
    ASSERT_TRUE(book.typeNote("typed before the end"));
    ASSERT_TRUE(book.inputTaken()) << book.log();
    if (c.closeWindow) {
      ASSERT_TRUE(book.xdo({"key", "alt+F4"}));
    } else {
      windowManager.reset();
      display->stop();
    }
    std::optional<int> status = book.program().waitFor(30s);
    ASSERT_TRUE(status && WIFEXITED(*status)) << book.log();
    EXPECT_EQ(WEXITSTATUS(*status), c.exitCode) << book.log();
    EXPECT_NE(book.log().find(c.line), std::string::npos) << book.log();
    EXPECT_NE(readFile((home / "marn5.xml").string()).find("typed before the end"),
              std::string::npos)
        << book.log();
  }
}

}  // namespace
}  // namespace lectern::testing
