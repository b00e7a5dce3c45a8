#pragma once
// Driving the program on a private X display the way a person does: xdotool moves and presses
// the pointer (at stage points, through the window's exact fit), the program's log is waited on,
// and the screen is read back as pixels. Every wait polls up to a limit, so a loaded machine
// only makes a test slower.
#include <cairo.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "runtime/backend/exact_fit.h"
#include "support/child_process.h"
#include "support/png_pixels.h"

namespace lectern::testing {

// Counts the occurrences of `needle` in a file.
inline int occurrences(const std::string& file, const std::string& needle) {
  const std::string text = readFile(file);
  int n = 0;
  for (auto at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
  return n;
}

// Polls every 50 ms until `done` holds; false when `limit` passed first.
template <class Done>
bool pollUntil(Done done, std::chrono::milliseconds limit) {
  for (auto end = std::chrono::steady_clock::now() + limit;;
       std::this_thread::sleep_for(std::chrono::milliseconds(50))) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
  }
}

// Waits (at most `limit`) until the program's log holds `needle` at least `count` times.
inline bool waitForLog(const std::string& file, const std::string& needle, int count,
                       std::chrono::milliseconds limit) {
  return pollUntil([&] { return occurrences(file, needle) >= count; }, limit);
}

// Starts openbox on `display` (its home and its output in `scratch`) and waits until it has
// taken the display; null when it did not start in time.
inline std::unique_ptr<ChildProcess> startWindowManager(const std::string& display,
                                                        const std::filesystem::path& scratch) {
  const std::filesystem::path ready = scratch / "wm-ready";
  std::filesystem::remove(ready);
  ChildProcess::Setup wm;
  wm.argv = {findProgram("openbox"), "--sm-disable", "--startup", "touch " + ready.string()};
  wm.env = {{"DISPLAY", display}, {"HOME", (scratch / "home").string()}};
  wm.stderrFile = (scratch / "openbox.txt").string();
  wm.stdoutFile = (scratch / "openbox-out.txt").string();
  auto openbox = std::make_unique<ChildProcess>(wm);
  if (!pollUntil([&] { return std::filesystem::exists(ready); }, std::chrono::seconds(20)))
    return nullptr;
  return openbox;
}

class Desktop {
 public:
  // `scratch`: a folder for the tools' output.
  Desktop(std::string display, std::filesystem::path scratch, rt::ExactFit fit)
      : display_(std::move(display)), scratch_(std::move(scratch)), fit_(fit) {}

  const std::string& display() const { return display_; }

  // Runs xdotool with the arguments; what it printed, or nothing when it failed.
  std::optional<std::string> xdo(const std::vector<std::string>& args) const {
    ChildProcess::Setup x;
    x.argv = {findProgram("xdotool")};
    x.argv.insert(x.argv.end(), args.begin(), args.end());
    x.env = {{"DISPLAY", display_}};
    x.stdoutFile = (scratch_ / "xdotool.txt").string();
    if (runToEnd(x, std::chrono::seconds(10)) != 0) return std::nullopt;
    return readFile(x.stdoutFile);
  }

  // The window pixel of a stage point.
  std::pair<int, int> onScreen(double stageX, double stageY) const {
    const cairo_matrix_t m = fit_.stageToWindow();
    double x = stageX, y = stageY;
    cairo_matrix_transform_point(&m, &x, &y);
    return {static_cast<int>(x), static_cast<int>(y)};
  }
  bool clickScreen(int x, int y) const {
    return xdo({"mousemove", std::to_string(x), std::to_string(y), "click", "1"}).has_value();
  }
  bool click(double stageX, double stageY) const {
    const auto [x, y] = onScreen(stageX, stageY);
    return clickScreen(x, y);
  }
  // A press at `from`, the pointer carried to `to` in a few steps, and the release there.
  bool drag(double fromX, double fromY, double toX, double toY) const {
    const auto [x0, y0] = onScreen(fromX, fromY);
    if (!xdo({"mousemove", std::to_string(x0), std::to_string(y0), "mousedown", "1"})) return false;
    for (int step = 1; step <= 4; ++step) {
      const auto [x, y] =
          onScreen(fromX + (toX - fromX) * step / 4, fromY + (toY - fromY) * step / 4);
      if (!xdo({"mousemove", std::to_string(x), std::to_string(y)})) return false;
    }
    return xdo({"mouseup", "1"}).has_value();
  }

  // The visible top-level windows of a class, with their titles.
  struct Window {
    std::string id, title;
  };
  std::vector<Window> windowsOf(const std::string& windowClass) const {
    std::vector<Window> out;
    const auto ids = xdo({"search", "--onlyvisible", "--class", windowClass});
    if (!ids) return out;
    std::size_t at = 0;
    for (std::size_t nl; (nl = ids->find('\n', at)) != std::string::npos; at = nl + 1) {
      const std::string id = ids->substr(at, nl - at);
      auto title = xdo({"getwindowname", id});
      if (title && !title->empty() && title->back() == '\n') title->pop_back();
      out.push_back({id, title.value_or("")});
    }
    return out;
  }
  std::string activeWindow() const {
    auto id = xdo({"getactivewindow"});
    if (id && !id->empty() && id->back() == '\n') id->pop_back();
    return id.value_or("");
  }
  // The width and height of a window's client area. (Its place on the screen as xdotool reports
  // it is off by the frame under a reparenting window manager: clickIn() goes by the window.)
  std::optional<std::pair<int, int>> size(const std::string& id) const {
    const auto shell = xdo({"getwindowgeometry", "--shell", id});
    if (!shell) return std::nullopt;
    int out[2];
    const char* keys[] = {"WIDTH=", "HEIGHT="};
    for (int k = 0; k < 2; ++k) {
      const auto at = shell->find(keys[k]);
      if (at == std::string::npos) return std::nullopt;
      out[k] = std::stoi(shell->substr(at + std::strlen(keys[k])));
    }
    return std::pair{out[0], out[1]};
  }
  // A click at a pixel of a window's client area.
  bool clickIn(const std::string& id, int x, int y) const {
    return xdo({"mousemove", "--window", id, std::to_string(x), std::to_string(y), "click", "1"})
        .has_value();
  }

  // A grab of the whole screen; nothing when it failed.
  std::optional<test::PngPixels> screen() const {
    const std::string png = (scratch_ / "screen.png").string();
    ChildProcess::Setup grab;
    grab.argv = {findProgram("import"), "-window", "root", png};
    grab.env = {{"DISPLAY", display_}};
    if (grab.argv[0].empty() || runToEnd(grab, std::chrono::seconds(20)) != 0) return std::nullopt;
    return test::PngPixels::load(png);
  }
  // The colour (0xRRGGBB) on the screen at a stage point.
  std::optional<std::uint32_t> colourAt(double stageX, double stageY) const {
    const auto grab = screen();
    if (!grab) return std::nullopt;
    const auto [x, y] = onScreen(stageX, stageY);
    return grab->rgbAt(x, y);
  }
  // Whether two grabs differ anywhere in a stage rectangle.
  bool differ(const test::PngPixels& a, const test::PngPixels& b, double stageX, double stageY,
              double stageW, double stageH) const {
    const auto [x0, y0] = onScreen(stageX, stageY);
    const auto [x1, y1] = onScreen(stageX + stageW, stageY + stageH);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (a.rgbAt(x, y) != b.rgbAt(x, y)) return true;
    return false;
  }

 private:
  std::string display_;
  std::filesystem::path scratch_;
  rt::ExactFit fit_;
};

}  // namespace lectern::testing
