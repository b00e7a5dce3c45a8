#pragma once
// OpActivity (activity kind "opActivity"): a colouring page. `bucketBtn` and `eraserBtn` choose
// a tool whose cursor (`mc_bucket`, `mc_eraser`) follows the pointer, the system pointer left
// shown; then a press on a picture `click1`..`click4` colours it (frame 2) or makes it plain
// (frame 1). `mc_read1` and `mc_read2` play `sound_3` and `sound_4`, fire and forget. No tool is
// ever put away. Not on the pause list.
#include <memory>
#include <string>

#include "content/activity_controller.h"

namespace lectern::rt {
class DisplayObject;
class Event;
}  // namespace lectern::rt

namespace lectern::content {
class ContentPage;
}

namespace lectern::exercises {

class OpActivity : public content::ActivityController, public content::Exits {
 public:
  explicit OpActivity(content::ContentPage& page) : nowThis_(page) {}

  void init();
  void exit() override;

  const std::string& nowStatus() const { return nowStatus_; }

 private:
  void onItemDown(rt::Event& e);
  void onBtnDown(rt::Event& e);
  void onSoundDown(rt::Event& e);

  content::ContentPage& nowThis_;
  std::string nowStatus_;
  std::shared_ptr<rt::DisplayObject> read1_, read2_, bucketBtn_, eraserBtn_, bucket_, eraser_;
};

}  // namespace lectern::exercises
