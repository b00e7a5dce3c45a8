#include "runtime/backend/run_loop.h"

#include <algorithm>
#include <cmath>

namespace lectern::rt {

void runLoop(Loop& loop, const RunLimits& limits, const std::function<void(int maxMs)>& wait) {
  auto stopped = [&] { return limits.stop && limits.stop(); };
  if (loop.clockKind() == Loop::ClockKind::Virtual) {
    if (limits.untilMs) {
      // Frame by frame rather than at once, so that a stop request is seen within a frame.
      while (!stopped() && loop.now() < *limits.untilMs)
        loop.advance(std::min(16.0, *limits.untilMs - loop.now()));
      return;
    }
    // Without a limit: from task to task as fast as the tasks run.
    while (!stopped()) {
      double next = loop.untilNextDue();
      loop.advance(next < 0 ? 16.0 : next);
      if (wait) wait(0);
    }
    return;
  }
  while (!stopped()) {
    loop.runDue();
    if (stopped()) break;
    double left = limits.untilMs ? *limits.untilMs - loop.now() : 1e9;
    if (left <= 0) break;
    double next = loop.untilNextDue();
    double waitMs = std::min(left, next < 0 ? 50.0 : next);
    if (wait) wait(static_cast<int>(std::ceil(std::clamp(waitMs, 0.0, 50.0))));
  }
}

}  // namespace lectern::rt
