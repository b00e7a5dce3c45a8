#include "runtime/platform/stop_signals.h"

#include <fcntl.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>

#include "runtime/platform/application_exit.h"
#include "runtime/platform/temp_folder.h"

extern char** environ;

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
        // A signal that is never heard ends the run with a code of its own.
        const auto giveUp = std::chrono::steady_clock::now() + 30s;
        auto unheard = [&] {
          if (std::chrono::steady_clock::now() > giveUp) std::_Exit(99);
        };
        ::kill(::getpid(), c.signal);
        for (volatile bool busy = c.busy; busy;)
          unheard();                        // a task that never lets the loop go on
        while (!signals.stopRequested()) {  // between tasks
          unheard();
          std::this_thread::sleep_for(1ms);
        }
        app.request(0);
      }
      std::exit(0);
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(c.exitCode), c.line);
    EXPECT_EQ(readFile(file), c.savedOn);
  }
}

// What a program started now has of the two signals: the SigBlk, SigIgn and SigCgt lines of
// its /proc status, started the way GTK starts one (GLib's spawn) or `plainly` (posix_spawn, as
// system() and most libraries do, which keep what is ignored).
std::string signalStateOfAStartedProgram(bool plainly) {
  const char* argv[] = {"/bin/sh", "-c", "grep -E '^Sig(Blk|Ign|Cgt)' /proc/self/status", nullptr};
  if (!plainly) {
    gchar* out = nullptr;
    gint status = 0;
    if (!g_spawn_sync(nullptr, const_cast<gchar**>(argv), nullptr, G_SPAWN_DEFAULT, nullptr,
                      nullptr, &out, nullptr, &status, nullptr))
      return {};
    std::string text = out;
    g_free(out);
    return text;
  }
  TempFolder dir;
  const std::string file = (dir / "status").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  const int failed =
      posix_spawn(&pid, argv[0], &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed || ::waitpid(pid, nullptr, 0) != pid) return {};
  return readFile(dir / "status");
}

// A program started while the watcher runs has both signals as usual: neither blocked nor
// ignored (nor caught, which no started program inherits), so a polite kill ends it.
TEST(StopSignals, LeaveThemToProgramsStartedMeanwhile) {
  ApplicationExit app;
  StopSignals signals(app);
  for (bool plainly : {false, true}) {
    SCOPED_TRACE(plainly ? "posix_spawn" : "GLib's spawn");
    std::istringstream lines(signalStateOfAStartedProgram(plainly));
    std::string name, hex;
    int seen = 0;
    while (lines >> name >> hex) {
      SCOPED_TRACE(name);
      const unsigned long long mask = std::stoull(hex, nullptr, 16);
      for (int sig : StopSignals::kSignals) EXPECT_EQ(mask & (1ULL << (sig - 1)), 0u) << sig;
      ++seen;
    }
    EXPECT_EQ(seen, 3);
  }
}

}  // namespace
}  // namespace lectern::rt
