#include "runtime/platform/stop_signals.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iterator>
#include <string>

#include "runtime/core/log.h"
#include "runtime/platform/application_exit.h"

namespace lectern::rt {
namespace {

// The write end of the running watcher's pipe, for the handler.
std::atomic<int> g_pipeWrite{-1};

// Only what is safe in a signal handler: one byte down the pipe.
void onStopSignal(int sig) {
  const int savedErrno = errno;
  const auto byte = static_cast<unsigned char>(sig);
  [[maybe_unused]] const ssize_t written = ::write(g_pipeWrite.load(), &byte, 1);
  errno = savedErrno;
}

std::string nameOf(int sig) {
  switch (sig) {
    case SIGINT:
      return "SIGINT";
    case SIGTERM:
      return "SIGTERM";
    case SIGHUP:
      return "SIGHUP";
    default:
      return "signal " + std::to_string(sig);
  }
}

}  // namespace

StopSignals::StopSignals(ApplicationExit& exit, std::chrono::milliseconds grace)
    : exit_(exit), grace_(grace) {
  if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
    log(std::string("lectern: no stop-signal watcher: ") + std::strerror(errno));
    return;
  }
  g_pipeWrite = pipe_[1];
  struct sigaction action {};
  action.sa_handler = onStopSignal;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < std::size(kSignals); ++i)
    sigaction(kSignals[i], &action, &previous_[i]);
  thread_ = std::thread([this] { watch(); });
}

StopSignals::~StopSignals() {
  if (pipe_[0] < 0) return;
  ending_ = true;
  const unsigned char wake = 0;
  [[maybe_unused]] const ssize_t written = ::write(pipe_[1], &wake, 1);
  thread_.join();
  for (std::size_t i = 0; i < std::size(kSignals); ++i)
    sigaction(kSignals[i], &previous_[i], nullptr);
  g_pipeWrite = -1;
  ::close(pipe_[0]);
  ::close(pipe_[1]);
}

int StopSignals::nextSignal(std::chrono::milliseconds timeout) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    int wait = -1;
    if (timeout.count() >= 0) {
      const auto left =
          std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return -1;
      wait = static_cast<int>(left.count());
    }
    pollfd fd{pipe_[0], POLLIN, 0};
    if (::poll(&fd, 1, wait) <= 0) continue;  // interrupted, or the time is up (checked above)
    unsigned char byte = 0;
    if (::read(pipe_[0], &byte, 1) == 1) return byte;
  }
}

void StopSignals::watch() {
  const int sig = nextSignal(std::chrono::milliseconds(-1));
  if (ending_ || sig <= 0) return;
  signal_ = sig;
  log("lectern: " + nameOf(sig) + " received, ending");
  // The run takes the exit within a loop turn, unless a task keeps the loop.
  int again = nextSignal(grace_);
  if (ending_) return;
  if (again > 0) {
    log("lectern: " + nameOf(again) + " received again, ending now");
  } else if (!exit_.requested()) {
    log("lectern: the loop did not answer " + nameOf(signal_) + " within " +
        std::to_string(grace_.count()) + " ms; saving what must not be lost and ending now");
  }
  // Waits for saves running on the loop (a slow disk must not lose the notes), and runs those
  // that the loop never reached.
  exit_.runExitSaves(false);
  if (again <= 0 && exit_.requested()) {
    // The run has taken the exit: its shutdown steps (the window, the sound) follow the saves.
    again = nextSignal(grace_);
    if (ending_) return;
    if (again <= 0) {
      log("lectern: the shutdown after " + nameOf(signal_) + " did not end within " +
          std::to_string(grace_.count()) + " ms of the saves; ending now");
      ::_exit(exit_.exitCode());
    }
    log("lectern: " + nameOf(again) + " received again, ending now");
  }
  ::_exit(128 + signal_);
}

}  // namespace lectern::rt
