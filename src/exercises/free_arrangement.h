#pragma once
// The free-arrangement page shared by Custom13 and Custom19: pieces "photo"... are moved
// anywhere (no targets, no sounds). The eraser mode (`eraserBtn`; the cursor `eraserCursor`
// hides the system pointer) sends a pressed piece home; `clearBtn` sends every piece home;
// `btn_mouse` ends every mode. On a page with `bigMc` the magnifier (`btn_mag`, the glass
// `mag`) makes the hot spots "touch" + N take presses and open the zoom views. `btn_up` /
// `btn_down` page to the neighbouring sub-pages. Custom19 also keeps each piece's home scale:
// a piece is shown at scale 1 once picked up and gets its home scale back at home.
//
// Not on the pause list.
#include <memory>

#include "content/activity_controller.h"
#include "exercises/exercise_kit.h"
#include "exercises/zoom_views.h"

namespace lectern::rt {
class DisplayObject;
class Event;
}  // namespace lectern::rt

namespace lectern::exercises {

class FreeArrangement : public content::ActivityController, public content::Exits {
 public:
  FreeArrangement(content::ContentPage& page, bool keepsHomeScale);

  void init();
  void exit() override;

  bool isEraser() const { return isEraser_; }
  bool isMag() const { return isMag_; }

 private:
  void onItemDown(rt::Event& e);
  void onItemUp(rt::Event& e);
  void _eraser(rt::Event& e);
  void changeMag(rt::Event& e);
  void showMouse(rt::Event& e);
  void _clear(rt::Event& e);
  void showBig(rt::Event& e);
  void setEnabled(bool on);
  void endEraser();
  void parkGlass();
  void sendHome(rt::DisplayObject& piece);
  void setPointerVisible(bool visible);

  content::ContentPage& nowThis_;
  const bool keepsHomeScale_;
  PagingButtons paging_;
  std::unique_ptr<ZoomViews> views_;
  int orix_ = 0, oriy_ = 0;
  std::shared_ptr<rt::DisplayObject> nowItem_;
  bool isEraser_ = false;
  bool isMag_ = false;
  std::shared_ptr<rt::DisplayObject> cursor_, mag_, eraserBtn_, magBtn_, clearBtn_, mouseBtn_;
};

class Custom13 : public FreeArrangement {
 public:
  explicit Custom13(content::ContentPage& page) : FreeArrangement(page, false) {}
};

class Custom19 : public FreeArrangement {
 public:
  explicit Custom19(content::ContentPage& page) : FreeArrangement(page, true) {}
};

}  // namespace lectern::exercises
