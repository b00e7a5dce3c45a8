#include "runtime/platform/stop_signals.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>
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
// through the exit, its saves on the loop; a busy one never does, and the watcher saves. Once
// the loop has taken the stop, the watcher leaves the saves to it however long they take (a slow
// home folder: far past twice the grace), and the run ends with the exit's own code; a shutdown
// that never ends after the saves is ended by the watcher, with that code too.
TEST(StopSignals, EndTheRunWithItsSavesDoneWhetherTheLoopAnswersOrNot) {
  struct Case {
    const char* name;
    int signal;
    bool busy;
    std::chrono::milliseconds grace;
    std::chrono::milliseconds saveTakes;
    bool shutdownHangs;
    int exitCode;
    const char* line;
    const char* savedOn;
  };
  const Case cases[] = {
      {"a loop that answers", SIGINT, false, 10s, 0ms, false, 0, "SIGINT received", "loop"},
      {"a busy loop", SIGTERM, true, 100ms, 0ms, false, 128 + SIGTERM, "did not answer SIGTERM",
       "watcher"},
      {"a closed terminal", SIGHUP, false, 10s, 0ms, false, 0, "SIGHUP received", "loop"},
      {"a save slower than twice the grace", SIGTERM, false, 100ms, 800ms, false, 0,
       "SIGTERM received", "loop"},
      {"a shutdown that never ends", SIGTERM, false, 100ms, 0ms, true, 0,
       "shutdown after SIGTERM did not end", "loop"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    const auto file = dir / "saved";
    auto run = [&] {
      {
        ApplicationExit app;
        StopSignals signals(app, c.grace);
        auto save = app.addExitSave([&](bool onLoop) {
          std::this_thread::sleep_for(c.saveTakes);  // a slow disk
          writeFile(file, onLoop ? "loop" : "watcher");
        });
        if (c.shutdownHangs)
          app.addShutdownStep([] {
            for (;;) std::this_thread::sleep_for(1h);
          });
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

// A program started while the watcher runs, here the way GTK starts one, has both signals as
// usual: neither blocked nor caught, so a polite kill ends it.
TEST(StopSignals, LeaveThemToProgramsStartedMeanwhile) {
  ApplicationExit app;
  StopSignals signals(app);
  const char* argv[] = {"/bin/sh", "-c", "grep -E '^Sig(Blk|Cgt)' /proc/self/status", nullptr};
  gchar* out = nullptr;
  gint status = 0;
  ASSERT_TRUE(g_spawn_sync(nullptr, const_cast<gchar**>(argv), nullptr, G_SPAWN_DEFAULT, nullptr,
                           nullptr, &out, nullptr, &status, nullptr));
  std::istringstream lines(out);
  g_free(out);
  std::string name, hex;
  int seen = 0;
  while (lines >> name >> hex) {
    SCOPED_TRACE(name);
    const unsigned long long mask = std::stoull(hex, nullptr, 16);
    for (int sig : StopSignals::kSignals) EXPECT_EQ(mask & (1ULL << (sig - 1)), 0u) << sig;
    ++seen;
  }
  EXPECT_EQ(seen, 2);
}

}  // namespace
}  // namespace lectern::rt
