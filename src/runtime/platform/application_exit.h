#pragma once
// Ending the application. The parts that must be shut down in order (sound output, the window)
// register a shutdown step; a request to exit runs every step once, newest first, and marks the
// application as finished so that the program's main loop returns after the current task.
//
// One is current per process at a time (the most recently constructed one still alive), so that
// code deep in the book can ask for the exit without being handed the object.
#include <cstdint>
#include <functional>
#include <map>

namespace lectern::rt {

class ApplicationExit {
 public:
  using StepId = std::uint64_t;

  ApplicationExit();
  ~ApplicationExit();
  ApplicationExit(const ApplicationExit&) = delete;
  ApplicationExit& operator=(const ApplicationExit&) = delete;

  // The current one, or nullptr when the program made none.
  static ApplicationExit* current();

  StepId addShutdownStep(std::function<void()> step);
  void removeShutdownStep(StepId id);

  // Runs the shutdown steps and marks the exit. Later requests change nothing (the first exit
  // code stands), and a step that asks for the exit again is ignored.
  void request(int exitCode = 0);
  bool requested() const { return requested_; }
  int exitCode() const { return exitCode_; }

 private:
  std::map<StepId, std::function<void()>> steps_;
  StepId nextId_ = 0;
  bool requested_ = false;
  int exitCode_ = 0;
  ApplicationExit* previous_ = nullptr;
};

}  // namespace lectern::rt
