#pragma once
// A private X display for every test that needs one: Xvfb on a free display number (it writes
// the number to a pipe), with a screen of a chosen size, stopped when the object goes. Tests
// skip when Xvfb is not installed.
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>

#include "support/child_process.h"

namespace lectern::testing {

// Allocations made while alive are not reported as leaks (sanitizer builds only): the graphics
// drivers that SDL loads keep memory the leak checker cannot place.
extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));
struct LeakCheckPause {
  LeakCheckPause() {
    if (__lsan_disable) __lsan_disable();
  }
  ~LeakCheckPause() {
    if (__lsan_enable) __lsan_enable();
  }
  LeakCheckPause(const LeakCheckPause&) = delete;
  LeakCheckPause& operator=(const LeakCheckPause&) = delete;
};

class XvfbDisplay {
 public:
  // Null when Xvfb is missing or did not start in time.
  static std::unique_ptr<XvfbDisplay> start(int width, int height) {
    std::string xvfb = findProgram("Xvfb");
    if (xvfb.empty()) return nullptr;
    int fds[2];
    if (pipe(fds) != 0) return nullptr;
    ChildProcess::Setup s;
    // -noreset: by default the server resets when its last client leaves, and a client that
    // connects at that moment is dropped. SDL opens and closes a connection just before the one
    // it keeps, so every window opened after the last one closed would race the reset.
    s.argv = {
        xvfb,        "-displayfd", std::to_string(fds[1]),
        "-screen",   "0",          std::to_string(width) + "x" + std::to_string(height) + "x24",
        "-nolisten", "tcp",        "-noreset"};
    s.stderrFile = "/dev/null";
    auto d = std::unique_ptr<XvfbDisplay>(new XvfbDisplay());
    d->server_ = std::make_unique<ChildProcess>(s);
    close(fds[1]);
    // The number comes once the server listens; a loaded machine may take a while.
    std::string number;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    pollfd p{fds[0], POLLIN, 0};
    for (char c = 0; c != '\n';) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          end - std::chrono::steady_clock::now());
      if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0 ||
          read(fds[0], &c, 1) != 1)
        break;
      if (c != '\n') number += c;
    }
    close(fds[0]);
    if (!d->server_->started() || number.empty()) return nullptr;
    d->name_ = ":" + number;
    return d;
  }

  // The DISPLAY value, e.g. ":5".
  const std::string& name() const { return name_; }

  // Ends the server, as a logout or a restart of the display server does.
  void stop() { server_.reset(); }

 private:
  XvfbDisplay() = default;
  std::unique_ptr<ChildProcess> server_;
  std::string name_;
};

}  // namespace lectern::testing
