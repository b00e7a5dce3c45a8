#include "runtime/platform/application_exit.h"

#include <exception>
#include <string>

#include "runtime/core/log.h"

namespace lectern::rt {
namespace {
ApplicationExit* g_current = nullptr;
}

ApplicationExit::ApplicationExit() : previous_(g_current) {
  g_current = this;
}

ApplicationExit::~ApplicationExit() {
  if (g_current == this) g_current = previous_;
}

ApplicationExit* ApplicationExit::current() {
  return g_current;
}

ApplicationExit::StepId ApplicationExit::addShutdownStep(std::function<void()> step) {
  StepId id = ++nextId_;
  steps_.emplace(id, std::move(step));
  return id;
}

void ApplicationExit::removeShutdownStep(StepId id) {
  steps_.erase(id);
}

void ApplicationExit::request(int exitCode) {
  if (requested_) return;
  requested_ = true;
  exitCode_ = exitCode;
  while (!steps_.empty()) {
    auto it = std::prev(steps_.end());
    auto step = std::move(it->second);
    steps_.erase(it);
    // One step that fails must not keep the others (the window, the sound device) open.
    try {
      step();
    } catch (const std::exception& e) {
      log(std::string("exit: a shutdown step failed: ") + e.what());
    } catch (...) {
      log("exit: a shutdown step failed");
    }
  }
}

}  // namespace lectern::rt
