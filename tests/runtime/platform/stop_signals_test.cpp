#include "runtime/platform/stop_signals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "runtime/platform/application_exit.h"
#include "runtime/platform/temp_folder.h"

namespace lectern::rt {
namespace {

using namespace std::chrono_literals;
using testing::readFile;
using testing::TempFolder;
using testing::writeFile;

// Each case runs in a forked child of its own: the signal goes to the whole process, as a
// polite kill does. A loop that answers sees stopRequested() between two tasks and ends
// through the exit, its saves on the loop; a busy one never does, and the watcher saves.
TEST(StopSignals, EndTheRunWithItsSavesDoneWhetherTheLoopAnswersOrNot) {
  struct Case {
    const char* name;
    int signal;
    bool busy;
    int exitCode;
    const char* line;
    const char* savedOn;
  };
  const Case cases[] = {
      {"a loop that answers", SIGINT, false, 0, "SIGINT received", "loop"},
      {"a busy loop", SIGTERM, true, 128 + SIGTERM, "did not answer SIGTERM", "watcher"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    const auto file = dir / "saved";
    auto run = [&] {
      {
        ApplicationExit app;
        StopSignals signals(app, c.busy ? 100ms : 10s);
        auto save =
            app.addExitSave([&](bool onLoop) { writeFile(file, onLoop ? "loop" : "watcher"); });
        ::kill(::getpid(), c.signal);
        for (volatile bool busy = c.busy; busy;) {  // a task that never lets the loop go on
        }
        while (!signals.stopRequested()) std::this_thread::sleep_for(1ms);  // between tasks
        app.request(0);
      }
      std::exit(0);
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(c.exitCode), c.line);
    EXPECT_EQ(readFile(file), c.savedOn);
  }
}

}  // namespace
}  // namespace lectern::rt
