#pragma once
// Driving the event loop for a whole run: until a time on its clock, or until asked to stop.
#include <functional>
#include <optional>

#include "runtime/core/loop.h"

namespace lectern::rt {

struct RunLimits {
  std::optional<double> untilMs;  // stop when the loop's clock reaches this; none: no limit
  std::function<bool()> stop;     // checked between tasks; true ends the run
};

// Virtual clock with a time limit: advances to it in one go (every task due on the way runs, in
// order), taking no real time. Otherwise runs tasks as they fall due and, between them, calls
// `wait(maxMs)` (a window waits for input there, at most maxMs; a headless run sleeps). Every
// task runs through the loop, so the after-task hook (drawing) follows each one.
void runLoop(Loop& loop, const RunLimits& limits, const std::function<void(int maxMs)>& wait);

}  // namespace lectern::rt
