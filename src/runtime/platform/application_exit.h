#pragma once
// Ending the application. The parts that must be shut down in order (sound output, the window)
// register a shutdown step; a request to exit runs every step once, newest first, and marks the
// application as finished so that the program's main loop returns after the current task.
//
// What must not be lost (the whiteboard's notes) registers an exit save instead. An exit runs
// the saves before its shutdown steps, on the loop thread; when the loop cannot get there (it is
// stuck in a long task when a stop signal comes), the signal's watcher runs them on its own
// thread before it ends the process. So a save must only read state that it guards itself, and
// it is told which of the two threads it runs on.
//
// One is current per process at a time (the most recently constructed one still alive), so that
// code deep in the book can ask for the exit without being handed the object.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace lectern::rt {

class ApplicationExit {
 public:
  using StepId = std::uint64_t;
  // Called with true on the loop thread, with false on the watcher's.
  using Save = std::function<void(bool onLoopThread)>;

  ApplicationExit();
  ~ApplicationExit();
  ApplicationExit(const ApplicationExit&) = delete;
  ApplicationExit& operator=(const ApplicationExit&) = delete;

  // The current one, or nullptr when the program made none.
  static ApplicationExit* current();

  StepId addShutdownStep(std::function<void()> step);
  void removeShutdownStep(StepId id);

  // An exit save, registered until the returned handle goes (it may outlive the exit itself).
  class SaveHandle;
  [[nodiscard]] SaveHandle addExitSave(Save save);

  // Runs the exit saves, then the shutdown steps, and marks the exit. Later requests change
  // nothing (the first exit code stands), and a step that asks for the exit again is ignored.
  // On the loop thread; requested() and exitCode() may be asked from any thread. Once
  // requested() holds, a call of runExitSaves() from another thread waits for the saves of the
  // request and finds them done.
  void request(int exitCode = 0);
  bool requested() const { return requested_.load(); }
  int exitCode() const { return exitCode_.load(); }

  // Runs each registered exit save once (from any thread; later calls find them done). A call
  // while another thread runs them waits for it, at most `wait`; false when it gave up.
  bool runExitSaves(bool onLoopThread,
                    std::chrono::milliseconds wait = std::chrono::milliseconds::max());

 private:
  struct Saves;

  std::map<StepId, std::function<void()>> steps_;
  StepId nextId_ = 0;
  std::atomic<bool> requested_{false};
  std::atomic<int> exitCode_{0};
  std::shared_ptr<Saves> saves_;
  ApplicationExit* previous_ = nullptr;
};

class ApplicationExit::SaveHandle {
 public:
  SaveHandle() = default;
  ~SaveHandle() { reset(); }
  SaveHandle(SaveHandle&& other) noexcept;
  SaveHandle& operator=(SaveHandle&& other) noexcept;
  // Unregisters the save (waiting while it runs on another thread).
  void reset();

 private:
  friend class ApplicationExit;
  SaveHandle(std::weak_ptr<Saves> saves, StepId id) : saves_(std::move(saves)), id_(id) {}
  std::weak_ptr<Saves> saves_;
  StepId id_ = 0;
};

}  // namespace lectern::rt
