// The print dialog of the running program on a private X display, with a window manager
// (openbox) and without one: it comes up in front of the full-screen stage in the user's
// language, with the focus and taking it back when the stage is pressed meanwhile (the focus is
// the window manager's to give), its Cancel works at the first click, and the press the stage was
// given while it was open changes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/desktop.h"
#include "support/child_process.h"
#include "support/xvfb_display.h"

namespace lectern::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kScreenW = 1024, kScreenH = 768;

bool isRed(std::optional<std::uint32_t> rgb) {
  return rgb && (*rgb >> 16) > 0xC0 && ((*rgb >> 8) & 0xFF) < 0x60 && (*rgb & 0xFF) < 0x60;
}

class PrintDialogOnADesktop : public ::testing::TestWithParam<bool> {
 protected:
  bool withWindowManager() const { return GetParam(); }
};

TEST_P(PrintDialogOnADesktop, StandsInFrontKeepsTheFocusAndTheStageIgnoresWhatItWasGiven) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool", "import"})
    if (findProgram(tool).empty()) GTEST_SKIP() << tool << " is not installed";
  auto xvfb = XvfbDisplay::start(kScreenW, kScreenH);
  ASSERT_TRUE(xvfb) << "Xvfb did not start";
  const fs::path dir = fs::temp_directory_path() / ("lectern-print-" + std::to_string(getpid()));
  fs::create_directories(dir / "home");
  struct Cleanup {
    fs::path dir;
    ~Cleanup() { fs::remove_all(dir); }
  } cleanup{dir};

  std::unique_ptr<ChildProcess> openbox;
  if (withWindowManager()) {
    openbox = startWindowManager(xvfb->name(), dir);
    ASSERT_TRUE(openbox) << readFile((dir / "openbox.txt").string());
  }

  ChildProcess::Setup s;
  // The time limit only bounds a run that is never ended.
  s.argv = {std::string(LECTERN_APP_DIR) + "/lectern", "--run-ms", "180000"};
  s.env = {{"DISPLAY", xvfb->name()},
           {"ASAN_OPTIONS", "detect_leaks=0"},
           {"HOME", (dir / "home").string()},
           {"XDG_CONFIG_HOME", (dir / "home" / ".config").string()},
           // The user's language for the dialog's own texts: the book's.
           {"LANG", "C.UTF-8"},
           {"LANGUAGE", "zh_TW"},
           {"NO_AT_BRIDGE", "1"}};
  // The real print dialog, not the test runner's answering device.
  s.unsetEnv = {"LECTERN_TEST", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "LC_ALL", "LC_MESSAGES"};
  s.stderrFile = (dir / "stderr.txt").string();
  ChildProcess program(s);
  ASSERT_TRUE(program.started());
  const Desktop desk(xvfb->name(), dir, {800, 600, kScreenW, kScreenH});
  // Which window has the focus is the window manager's to say.
  auto focused = [&](const std::string& id) {
    return !withWindowManager() || pollUntil([&] { return desk.activeWindow() == id; }, 10s);
  };
  const std::string& log = s.stderrFile;

  // To the drawing board (2-2, activity 3): every finished page change logs one "kind:" line.
  int changes = 0;
  for (const auto& [page, x, y] :
       {std::tuple{"", 0.0, 0.0}, std::tuple{"dir2", 400.0, 236.0},
        std::tuple{"section2", 580.0, 195.0}, std::tuple{"content3", 470.0, 290.0}}) {
    if (*page) {
      ASSERT_TRUE(desk.click(x, y));
    }
    ASSERT_TRUE(waitForLog(log, "kind:", ++changes, 30s)) << page << "\n" << readFile(log);
  }
  ASSERT_TRUE(desk.click(726, 144));  // brushBtn
  ASSERT_TRUE(waitForLog(log, "creat new ColorPen", 1, 20s)) << readFile(log);
  ASSERT_TRUE(desk.drag(80, 200, 160, 200));
  ASSERT_TRUE(pollUntil([&] { return isRed(desk.colourAt(120, 200)); }, 20s));

  ASSERT_TRUE(desk.click(726, 240));  // printBtn
  std::string dialog;
  auto findDialog = [&] {
    dialog.clear();
    for (const auto& w : desk.windowsOf("lectern"))
      if (w.title != "lectern") dialog = w.id;
    return !dialog.empty();
  };
  ASSERT_TRUE(pollUntil(findDialog, 30s)) << readFile(log);
  for (const auto& w : desk.windowsOf("lectern")) {
    if (w.id == dialog) {
      EXPECT_EQ(w.title, "列印");
    }
  }
  EXPECT_TRUE(focused(dialog));

  // One press on the stage's clearBtn, beside the dialog: the dialog keeps the focus and the
  // board its stroke.
  const auto [clearX, clearY] = desk.onScreen(650, 288);
  ASSERT_TRUE(desk.clickScreen(clearX, clearY));
  EXPECT_TRUE(focused(dialog));
  ASSERT_TRUE(findDialog());

  // One click on Cancel, second from the right in the dialog's bottom row (the middle of the
  // button, 30 pixels over the foot of the dialog, with or without a frame).
  const auto size = desk.size(dialog);
  ASSERT_TRUE(size);
  const auto [width, height] = *size;
  ASSERT_TRUE(desk.clickIn(dialog, width - 148, height - 30));
  EXPECT_TRUE(pollUntil([&] { return !findDialog(); }, 20s))
      << "dialog of " << width << "x" << height;

  // The stage takes presses again (the brush), and the stroke is still on the board.
  ASSERT_TRUE(desk.click(726, 144));
  ASSERT_TRUE(waitForLog(log, "creat new ColorPen", 2, 20s)) << readFile(log);
  EXPECT_TRUE(isRed(desk.colourAt(120, 200)));
}

std::string desktopName(const ::testing::TestParamInfo<bool>& param) {
  return param.param ? "WithWindowManager" : "WithoutWindowManager";
}

INSTANTIATE_TEST_SUITE_P(Desktops, PrintDialogOnADesktop, ::testing::Bool(), desktopName);

}  // namespace
}  // namespace lectern::testing
