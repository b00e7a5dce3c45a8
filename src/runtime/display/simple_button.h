#pragma once
// A button made of four looks, each any display object: up (at rest), over (the pointer is over
// it), down (pressed while the pointer is over it) and hit (where it can be pressed; never
// drawn). The button is a leaf of the tree: its looks are not its children, they are drawn and
// measured through it (the renderer draws shownLook() under the button's transform), and a
// look should not be placed in the tree elsewhere.
//
// The button takes presses itself and shows the hand cursor by default. It follows the pointer
// by listening to its own pointer events: over shows the over look (the down look when the
// press that is still held began on it), out the up look, a press the down look, a release
// over it the over look, a release elsewhere or leaving the stage the up look. Without a hit
// look nothing can press it.
#include <cstdint>
#include <memory>

#include "runtime/display/display_object.h"

namespace lectern::rt {

class SimpleButton : public DisplayObject {
 public:
  enum class Look : std::uint8_t { Up, Over, Down };

  explicit SimpleButton(std::shared_ptr<DisplayObject> up = nullptr,
                        std::shared_ptr<DisplayObject> over = nullptr,
                        std::shared_ptr<DisplayObject> down = nullptr,
                        std::shared_ptr<DisplayObject> hit = nullptr);

  const std::shared_ptr<DisplayObject>& upLook() const { return up_; }
  const std::shared_ptr<DisplayObject>& overLook() const { return over_; }
  const std::shared_ptr<DisplayObject>& downLook() const { return down_; }
  const std::shared_ptr<DisplayObject>& hitLook() const { return hit_; }
  void setUpLook(std::shared_ptr<DisplayObject> look);
  void setOverLook(std::shared_ptr<DisplayObject> look);
  void setDownLook(std::shared_ptr<DisplayObject> look);
  void setHitLook(std::shared_ptr<DisplayObject> look);

  // Which look the pointer calls for, and the object shown for it (null when that look is
  // not set: the button then shows nothing).
  Look look() const { return look_; }
  const std::shared_ptr<DisplayObject>& shownLook() const;

  // The shown look's painted bounds.
  Box contentBox() const override;
  // Where the hit look paints.
  bool contentHit(Point local) const override;
  bool takesPointer() const override { return true; }

 private:
  void show(Look look);
  void setLook(std::shared_ptr<DisplayObject>& slot, std::shared_ptr<DisplayObject> look);
  void onOver(Event& e);
  void onOut();
  void onDown();
  void onUp();
  void onReleasedElsewhere();

  std::shared_ptr<DisplayObject> up_, over_, down_, hit_;
  Look look_ = Look::Up;
  bool pressed_ = false;  // a press began on this button and has not been released
};

}  // namespace lectern::rt
