#include "runtime/platform/stop_signals.h"

#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "runtime/core/log.h"
#include "runtime/platform/application_exit.h"

namespace lectern::rt {
namespace {

std::string nameOf(int sig) {
  return sig == SIGINT ? "SIGINT" : sig == SIGTERM ? "SIGTERM" : "signal " + std::to_string(sig);
}

}  // namespace

sigset_t StopSignals::signalSet() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  return set;
}

StopSignals::StopSignals(ApplicationExit& exit, std::chrono::milliseconds grace)
    : exit_(exit), grace_(grace) {
  const sigset_t set = signalSet();
  pthread_sigmask(SIG_BLOCK, &set, &previousMask_);
  thread_ = std::thread([this] { watch(); });
}

StopSignals::~StopSignals() {
  ending_ = true;
  pthread_kill(thread_.native_handle(), SIGTERM);  // wakes the watcher, which sees ending_
  thread_.join();
  pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
}

void StopSignals::watch() {
  const sigset_t set = signalSet();
  for (;;) {
    int sig = 0;
    if (sigwait(&set, &sig) != 0) continue;
    if (ending_) return;
    signal_ = sig;
    log("lectern: " + nameOf(sig) + " received, ending");
    break;
  }
  // The run ends within a loop turn, unless a task keeps the loop.
  const auto deadline = std::chrono::steady_clock::now() + grace_;
  for (;;) {
    const auto left = deadline - std::chrono::steady_clock::now();
    if (left <= std::chrono::nanoseconds(0)) break;
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
    timespec wait{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
    const int sig = sigtimedwait(&set, nullptr, &wait);
    if (ending_) return;
    if (sig > 0) {
      log("lectern: " + nameOf(sig) + " received again, ending now");
      break;
    }
  }
  if (ending_) return;
  log("lectern: the loop did not answer " + nameOf(signal_) + " within " +
      std::to_string(grace_.count()) + " ms; saving what must not be lost and ending now");
  if (!exit_.runExitSaves(false, grace_)) log("lectern: the saves did not finish in time");
  ::_exit(128 + signal_);
}

}  // namespace lectern::rt
