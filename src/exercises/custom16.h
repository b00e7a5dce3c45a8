#pragma once
// Custom16 (activity kind "custom16"): a hunt for hidden spots, every clip child whose name
// begins with "a" (transparent on frame 1 while hidden, yet taking presses). Once `btn_mouse`
// has started the search, a press on a spot shows it (opaque, frame 2) with `sound_right`, the
// last one also with `sound_win`; presses on the wrong areas `hit1` / `hit2` play `sound_wrong`.
// `clearBtn` hides every spot for a new hunt. `btn_up` / `btn_down` page on.
//
// Sounds fire and forget but for the win; their missing-symbol line names no symbol. Not on
// the pause list.
#include <memory>

#include "content/activity_controller.h"
#include "exercises/exercise_kit.h"

namespace lectern::rt {
class DisplayObject;
class Event;
class SoundChannel;
}  // namespace lectern::rt

namespace lectern::exercises {

class Custom16 : public content::ActivityController, public content::Exits {
 public:
  explicit Custom16(content::ContentPage& page) : nowThis_(page), paging_(page, kPagingNoKind) {}

  void init();
  void exit() override;

  bool isStart() const { return isStart_; }
  int count() const { return count_; }
  int itemCount() const { return itemCount_; }
  const std::shared_ptr<rt::SoundChannel>& winChannel() const { return winSch_; }

 private:
  void initBtn();
  void startPage(rt::Event& e);
  void onRightDown(rt::Event& e);
  void onWrongDown(rt::Event& e);
  void clear(rt::Event& e);
  // Plays the sound; false (with the nameless missing line) when the library lacks it.
  bool playNamelessly(const char* sound, std::shared_ptr<rt::SoundChannel>* kept = nullptr);

  content::ContentPage& nowThis_;
  PagingButtons paging_;
  bool isStart_ = false;
  int count_ = 0;
  int itemCount_ = 0;
  std::shared_ptr<rt::SoundChannel> winSch_;
  std::shared_ptr<rt::DisplayObject> hit1_, hit2_, mouseBtn_, clearBtn_;
};

}  // namespace lectern::exercises
