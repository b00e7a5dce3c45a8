#pragma once
// Custom7 (activity kind "custom7"): pieces "photo" + N dragged onto tags "tag" + N. The lowest
// tag whose box meets the piece's decides: its own tag marks "hit" + N done (frame 2), hides the
// piece and plays `sound_ans`; another plays `sound_wrong`; the piece goes home either way. The
// eraser (`eraserBtn`, the cursor `eraserCursor`, system pointer left shown) undoes the lowest
// mark its cursor meets at each release; sticker buttons "stick" + K create free stickers
// "sticker" + K; `clearBtn` resets the marks and pieces and removes the stickers. The sub-page
// buttons hand the eraser over to the next page (kind 2) while it is on.
//
// Sounds fire and forget. On the pause list: focus loss stops all sounds.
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

class Custom7 : public content::ActivityController,
                public content::Exits,
                public content::PausesMusic {
 public:
  // Where the eraser cursor rests once the mode ends.
  static constexpr double kParkedX = -1000;

  explicit Custom7(content::ContentPage& page)
      : nowThis_(page), paging_(page, kPagingHandOver, [this] { return isEraser_ ? 2 : 0; }) {}

  void init();
  void exit() override;
  void stopMusic() override;
  void continueMusic() override {}

  bool isEraser() const { return isEraser_; }

 private:
  void onDrag(rt::Event& e);
  void onStopDrag(rt::Event& e);
  void eraserDown(rt::Event& e);
  void clearHit(rt::Event& e);
  void createSticker(rt::Event& e);
  void onStageUp(rt::Event& e);
  void onImageDown(rt::Event& e);
  void _clear(rt::Event& e);
  void endEraser();

  content::ContentPage& nowThis_;
  PagingButtons paging_;
  std::vector<std::shared_ptr<rt::MovieClip>> hitAry_, tagAry_;
  double orix_ = 0, oriy_ = 0;
  bool isEraser_ = false;
  std::shared_ptr<rt::DisplayObject> nowItem_, nowSticker_, cursor_;
};

}  // namespace lectern::exercises
