#pragma once
// SIGINT and SIGTERM, taken by a thread of their own so that they are heard however busy the
// loop is. The first one asks the run to end: the run sees stopRequested() between two tasks and
// ends through the application's exit, its saves first. When the run has not ended `grace` after
// the signal (the loop is stuck in a long task, or waits in a dialog), the watcher runs the exit
// saves itself and ends the process with 128 + the signal's number. A second signal cuts the
// wait short.
//
// Make it before any other thread starts: the two signals are blocked in this thread and every
// thread made after it, so that only the watcher takes them. Programs started later get the
// usual signal mask back (see program_launcher).
#include <signal.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace lectern::rt {

class ApplicationExit;

class StopSignals {
 public:
  explicit StopSignals(ApplicationExit& exit,
                       std::chrono::milliseconds grace = std::chrono::seconds(3));
  // The watcher ends; the calling thread's signal mask is restored.
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  bool stopRequested() const { return signal_.load() != 0; }
  // The signal that came first, 0 before any.
  int signal() const { return signal_.load(); }

  // The signals it takes.
  static sigset_t signalSet();

 private:
  void watch();

  ApplicationExit& exit_;
  const std::chrono::milliseconds grace_;
  sigset_t previousMask_{};
  std::atomic<int> signal_{0};
  std::atomic<bool> ending_{false};
  std::thread thread_;
};

}  // namespace lectern::rt
