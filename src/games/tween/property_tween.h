#pragma once
// A tween of a display object's x, y and scales towards target values over a time in seconds,
// linear, stepped on every enter-frame broadcast by the loop's clock. Each step runs `onStep`;
// the last one sets the targets exactly and runs `onEnd`. A paused tween keeps its place and
// goes on from there when resumed.
//
// The tween holds its object weakly and its step listener lives on that object, so a tween
// whose object has gone simply never steps again.
#include <functional>
#include <memory>
#include <optional>

#include "runtime/core/trackable.h"

namespace lectern::rt {
class DisplayObject;
}

namespace lectern::games {

class PropertyTween : public rt::Trackable, public std::enable_shared_from_this<PropertyTween> {
 public:
  struct Targets {
    std::optional<double> x, y, scaleX, scaleY;
  };

  static std::shared_ptr<PropertyTween> start(const std::shared_ptr<rt::DisplayObject>& object,
                                              double seconds, Targets to,
                                              std::function<void()> onStep = nullptr,
                                              std::function<void()> onEnd = nullptr);

  void pause();
  void resume();
  bool paused() const { return pausedAt_.has_value(); }
  bool finished() const { return finished_; }

  struct Key {
   private:
    friend class PropertyTween;
    Key() = default;
  };
  PropertyTween(Key, const std::shared_ptr<rt::DisplayObject>& object, double seconds, Targets to,
                std::function<void()> onStep, std::function<void()> onEnd);

 private:
  struct From {
    double x, y, scaleX, scaleY;
  };
  void step();

  std::weak_ptr<rt::DisplayObject> object_;
  double durationMs_;
  Targets to_;
  From from_{};
  std::function<void()> onStep_, onEnd_;
  double startMs_ = 0;
  std::optional<double> pausedAt_;
  bool finished_ = false;
};

}  // namespace lectern::games
