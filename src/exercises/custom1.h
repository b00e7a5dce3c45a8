#pragma once
// Custom1 (activity kind "custom1"): `mc_drag` is dragged with its origin on the pointer, held
// inside the trail box; it stays where it is released. The release is heard on the clip only,
// so a release away from it (the clip held at the box's edge) goes on dragging. Without
// `mc_drag` the controller does nothing.
#include <memory>

#include "content/activity_controller.h"

namespace lectern::rt {
class DisplayObject;
class Event;
}  // namespace lectern::rt

namespace lectern::content {
class ContentPage;
}

namespace lectern::exercises {

class Custom1 : public content::ActivityController, public content::Exits {
 public:
  explicit Custom1(content::ContentPage& page) : nowThis_(page) {}

  void init();
  void exit() override;

 private:
  void onDragDown(rt::Event& e);
  void onDragUp(rt::Event& e);

  content::ContentPage& nowThis_;
  std::shared_ptr<rt::DisplayObject> drag_;
};

}  // namespace lectern::exercises
