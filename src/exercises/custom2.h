#pragma once
// Custom2 (activity kind "custom2"): a picture page with hot spots "touch" + N and the zoom
// views `bigMc`. With the magnifier on (`btn_mag` toggles it, `btn_mouse` ends it; the glass
// `mag` follows the pointer and hides the system pointer) a press on a hot spot opens view N. A
// page without `btn_mag` starts with the magnifier on and shows no glass. `btn_up` / `btn_down`
// page to the neighbouring sub-pages.
//
// No sounds; not on the pause list.
#include <memory>

#include "content/activity_controller.h"
#include "exercises/exercise_kit.h"
#include "exercises/zoom_views.h"

namespace lectern::rt {
class DisplayObject;
class Event;
}  // namespace lectern::rt

namespace lectern::exercises {

class Custom2 : public content::ActivityController, public content::Exits {
 public:
  explicit Custom2(content::ContentPage& page);

  void init();
  void exit() override;

  bool isMag() const { return isMag_; }

 private:
  void changeMag(rt::Event& e);
  void changeMouse(rt::Event& e);
  void showBig(rt::Event& e);
  void magOn(rt::Point at);
  void magOff();

  content::ContentPage& nowThis_;
  PagingButtons paging_;
  std::unique_ptr<ZoomViews> views_;
  bool isMag_ = false;
  std::shared_ptr<rt::DisplayObject> mag_, btnMag_, btnMouse_;
};

}  // namespace lectern::exercises
