#pragma once
// Moves one display object's y to a target over a time, on the loop's clock, easing out
// (quadratically), as the shelves' scroll steps do. Starting again from wherever the object is
// replaces the running move; the move ends with the tween or with the object's module scope.
#include <memory>

#include "runtime/core/loop.h"

namespace lectern::rt {
class DisplayObject;
}

namespace lectern::exercises {

class YTween {
 public:
  YTween() = default;
  ~YTween() { cancel(); }
  YTween(const YTween&) = delete;
  YTween& operator=(const YTween&) = delete;

  void start(const std::shared_ptr<rt::DisplayObject>& object, double toY, double seconds);
  void cancel();
  bool running() const;

  // The eased share of the way at `t` (0 to 1) of the time.
  static double ease(double t) { return 1 - (1 - t) * (1 - t); }

 private:
  void step();

  std::weak_ptr<rt::DisplayObject> object_;
  double fromY_ = 0, toY_ = 0, startMs_ = 0, durationMs_ = 0;
  rt::TaskId timer_ = 0;
};

}  // namespace lectern::exercises
