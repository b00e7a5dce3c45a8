#pragma once
// Dragging one display object with the pointer.
//
// The object follows the pointer in its parent's space, either with its registration point on
// the pointer (lock-centre) or keeping the offset it had from the pointer when the drag began.
// An optional rectangle in the parent's space holds the position: a height (or width) of 0
// keeps it on a line, and a negative size is read as the same rectangle measured the other
// way. One drag at a time: starting one ends the previous. Stopping the drag of an object that
// is not the one dragged changes nothing (so one controller's clean-up cannot end another's
// drag). The drag ends by itself when its object leaves the stage or is freed, and when the
// owner scope it belongs to ends.
#include <cstdint>
#include <memory>
#include <optional>

#include "runtime/core/scope.h"
#include "runtime/display/geometry.h"

namespace lectern::rt {

class DisplayObject;

class Drag {
 public:
  Drag() = default;
  ~Drag();
  Drag(const Drag&) = delete;
  Drag& operator=(const Drag&) = delete;

  // `pointer` is the global pointer position. Moves the object to its first place at once.
  void start(DisplayObject& object, Point pointer, bool lockCenter, std::optional<Rect> limits,
             std::shared_ptr<Scope> scope);
  void stop();
  // The dragged object, or null.
  DisplayObject* object() const;
  // Moves the object for the pointer at `pointer` (global); ends the drag when the object is
  // gone or no longer on a stage.
  void follow(Point pointer);

 private:
  Point target(const DisplayObject& object, Point pointer) const;

  std::weak_ptr<DisplayObject> object_;
  Point offset_;
  std::optional<Rect> limits_;
  std::weak_ptr<Scope> scope_;
  Scope::Token token_ = 0;
  std::uint64_t serial_ = 0;
  std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

}  // namespace lectern::rt
