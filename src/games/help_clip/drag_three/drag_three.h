#pragma once
// The drag-three game (module family "game.dragThree", document class `main`): the items `a1`
// to `a3` are dragged onto their targets `b1` to `b3`. A drop on a matching target fixes the
// item there; any other drop sends it home. All three placed win. No music, no timer.
#include <array>
#include <memory>
#include <string>

#include "games/help_clip/help_clip_game.h"
#include "runtime/display/geometry.h"

namespace lectern::games {

class DragThree : public HelpClipGame {
 public:
  explicit DragThree(const rt::ClassArgs& args);

  // The item being dragged (null when none).
  rt::DisplayObject* dragged() const { return mytarget_.lock().get(); }
  const std::string& condition() const { return condition_; }

 protected:
  void setUpControls() override;
  void setUpGame() override;
  void cleanUp() override;

 private:
  void onPress(rt::Event& e);
  void onRelease(rt::Event& e);
  void endGame();

  std::weak_ptr<rt::DisplayObject> mytarget_;
  std::array<rt::Point, 3> home_{};
  std::string condition_ = "stop";
};

}  // namespace lectern::games
