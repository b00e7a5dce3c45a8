#pragma once
// Custom14 (activity kind "custom14"): pictures "photo" + slot digit + picture digit dragged
// into slots "hit" + digit. A picture dropped with its origin inside an empty slot of its digit
// fills it (frame 3 for picture digit 2, else frame 2; the picture hidden, `sound_right`); any
// other drop plays `sound_wrong`; the picture goes home either way. Slots are searched from the
// lowest in the stacking order up. The eraser mode (`eraserBtn` on, `btn_mouse` off, the cursor
// `eraserCursor` on the pointer) empties a filled slot on a press and shows its picture again;
// `clearBtn` empties every slot. `btn_up` / `btn_down` page to the neighbouring sub-pages.
//
// Sounds fire and forget, with the playback form of the missing-symbol line. Not on the pause
// list.
#include <memory>
#include <vector>

#include "content/activity_controller.h"
#include "exercises/exercise_kit.h"

namespace lectern::rt {
class DisplayObject;
class Event;
class MovieClip;
}  // namespace lectern::rt

namespace lectern::exercises {

class Custom14 : public content::ActivityController, public content::Exits {
 public:
  explicit Custom14(content::ContentPage& page) : nowThis_(page), paging_(page, kPagingNoKind) {}

  void init();
  void exit() override;

  bool isEraser() const { return isEraser_; }

 private:
  void onPhotoDown(rt::Event& e);
  void onPageUp(rt::Event& e);
  void onSlotDown(rt::Event& e);
  void onClearDown(rt::Event& e);
  void onEraserDown(rt::Event& e);
  void onMouseDown(rt::Event& e);
  // The slot that takes the picture, or null.
  rt::MovieClip* slotFor(const rt::DisplayObject& picture);

  content::ContentPage& nowThis_;
  PagingButtons paging_;
  std::shared_ptr<rt::DisplayObject> nowItem_;
  double orix_ = 0, oriy_ = 0;
  bool isEraser_ = false;
  std::vector<std::shared_ptr<rt::MovieClip>> hitAry_;
  std::shared_ptr<rt::DisplayObject> cursor_;
};

}  // namespace lectern::exercises
