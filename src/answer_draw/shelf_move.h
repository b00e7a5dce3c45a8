#pragma once
// The move of a sticker shelf: one object's y carried to a target over a fixed time, evenly,
// a step at each displayed frame. Starting a new move takes over from the one running, from
// where the object stands at that moment.
#include <memory>

#include "runtime/core/trackable.h"
#include "runtime/display/display_object.h"

namespace lectern::answer_draw {

class ShelfMove : public rt::Trackable {
 public:
  static constexpr double kDurationMs = 1000;

  ~ShelfMove() override { cancel(); }

  void start(std::shared_ptr<rt::DisplayObject> object, double targetY);
  void cancel();
  bool running() const { return object_ != nullptr; }

  std::shared_ptr<rt::Scope> listenerScope() const override {
    return object_ ? object_->ownerScope() : nullptr;
  }

 private:
  void onFrame();

  std::shared_ptr<rt::DisplayObject> object_;
  double fromY_ = 0, toY_ = 0, startMs_ = 0;
};

}  // namespace lectern::answer_draw
