#pragma once
// A class-wide reference to one object of the whiteboard (the board, the text area, the
// selected tab, the scrolled field). It empties itself when the object is destroyed, so a new
// visit, whose module is built anew, never sees the objects of the one before.
#include <memory>

#include "runtime/core/trackable.h"

namespace lectern::whiteboard {

template <class T>
class ClassWide {
 public:
  void set(T* object) {
    object_ = object;
    life_ = object ? object->lifeToken() : std::weak_ptr<const void>{};
  }
  T* get() const { return life_.expired() ? nullptr : object_; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return get(); }

 private:
  T* object_ = nullptr;
  std::weak_ptr<const void> life_;
};

}  // namespace lectern::whiteboard
