#include "runtime/platform/application_exit.h"

#include <exception>
#include <mutex>
#include <string>
#include <vector>

#include "runtime/core/log.h"

namespace lectern::rt {
namespace {

ApplicationExit* g_current = nullptr;

// One step or save that fails must not keep the others (the window, the sound device, another
// save) from running.
template <class Fn>
void runGuarded(const char* what, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    log(std::string("exit: ") + what + " failed: " + e.what());
  } catch (...) {
    log(std::string("exit: ") + what + " failed");
  }
}

}  // namespace

struct ApplicationExit::Saves {
  // Held while saves run, so that a second caller (or an unregistering owner) waits for them;
  // recursive, so that what a save does on its own thread cannot lock itself out.
  std::recursive_timed_mutex mutex;
  std::map<StepId, Save> saves;
  StepId nextId = 0;
};

ApplicationExit::ApplicationExit() : saves_(std::make_shared<Saves>()), previous_(g_current) {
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

ApplicationExit::SaveHandle ApplicationExit::addExitSave(Save save) {
  std::lock_guard lock(saves_->mutex);
  StepId id = ++saves_->nextId;
  saves_->saves.emplace(id, std::move(save));
  return SaveHandle(saves_, id);
}

bool ApplicationExit::runExitSaves(bool onLoopThread, std::chrono::milliseconds wait) {
  std::unique_lock lock(saves_->mutex, std::defer_lock);
  if (wait == std::chrono::milliseconds::max())
    lock.lock();
  else if (!lock.try_lock_for(wait))
    return false;
  std::map<StepId, Save> saves = std::move(saves_->saves);
  saves_->saves.clear();
  for (auto& entry : saves) runGuarded("a save", [&] { entry.second(onLoopThread); });
  return true;
}

void ApplicationExit::request(int exitCode) {
  if (requested_) return;
  {
    // Held from before the request shows: another thread that sees it waits for these saves
    // instead of running them itself.
    std::lock_guard lock(saves_->mutex);
    exitCode_ = exitCode;
    requested_ = true;
    runExitSaves(true);
  }
  while (!steps_.empty()) {
    auto it = std::prev(steps_.end());
    auto step = std::move(it->second);
    steps_.erase(it);
    runGuarded("a shutdown step", step);
  }
}

ApplicationExit::SaveHandle::SaveHandle(SaveHandle&& other) noexcept
    : saves_(std::move(other.saves_)), id_(other.id_) {
  other.id_ = 0;
}

ApplicationExit::SaveHandle& ApplicationExit::SaveHandle::operator=(SaveHandle&& other) noexcept {
  if (this != &other) {
    reset();
    saves_ = std::move(other.saves_);
    id_ = other.id_;
    other.id_ = 0;
  }
  return *this;
}

void ApplicationExit::SaveHandle::reset() {
  if (auto saves = saves_.lock()) {
    std::lock_guard lock(saves->mutex);
    saves->saves.erase(id_);
  }
  saves_.reset();
  id_ = 0;
}

}  // namespace lectern::rt
