#pragma once
// SIGINT, SIGTERM and SIGHUP (a closed terminal), heard by a thread of their own however busy
// the loop is. The first one asks the run to end: the run sees stopRequested() between two tasks
// and ends through the application's exit, its saves first. When the run has not taken the exit
// `grace` after the signal (the loop is stuck in a long task, or waits in a dialog), the watcher
// runs the exit saves itself and ends the process with 128 + the signal's number. A second
// signal cuts the wait short.
//
// A save is never cut in the middle, however slow: the watcher waits for one running on the
// loop. When the run has taken the exit and its saves are done, the rest of its shutdown gets
// another `grace`; a run that still has not ended then is ended with the exit's own code.
//
// The signals are caught, not blocked: a handler only passes them to the watcher through a pipe.
// So every program started later, by us or by a library, has the signals as usual. One at a time.
#include <signal.h>

#include <atomic>
#include <chrono>
#include <iterator>
#include <thread>

namespace lectern::rt {

class ApplicationExit;

class StopSignals {
 public:
  explicit StopSignals(ApplicationExit& exit,
                       std::chrono::milliseconds grace = std::chrono::seconds(3));
  // The watcher ends; the signals' earlier handling is restored.
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  bool stopRequested() const { return signal_.load() != 0; }

  // The signals it takes.
  static constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

 private:
  void watch();
  // The next signal from the handler, 0 for the destructor's wake-up, -1 when `timeout` passes
  // first (a negative timeout waits for ever).
  int nextSignal(std::chrono::milliseconds timeout) const;

  ApplicationExit& exit_;
  const std::chrono::milliseconds grace_;
  struct sigaction previous_[std::size(kSignals)]{};
  int pipe_[2]{-1, -1};
  std::atomic<int> signal_{0};
  std::atomic<bool> ending_{false};
  std::thread thread_;
};

}  // namespace lectern::rt
