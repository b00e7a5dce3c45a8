#pragma once
// Custom9 (activity kind "custom9"): `mc_drag` dragged inside the trail box leaves a red trail
// (a new "immage" clip per drag, one segment per move over the clip, from its origin); the red
// pen (`brushBtn`, drawing inside `hitMc` with the cursor `penCursor`) draws "dmc" strokes;
// `goodBtn` plays the praise sound; `clearBtn` removes every trail and stroke and sends the clip
// home. The tool is "mouse" or "brush"; pressing the clip, praise or clear returns to "mouse".
//
// `sound_good` plays on one held channel. On the pause list: focus loss stops that channel.
#include <memory>
#include <string>

#include "content/activity_controller.h"
#include "exercises/exercise_kit.h"
#include "runtime/display/geometry.h"

namespace lectern::rt {
class DisplayObject;
class Event;
class MovieClip;
}  // namespace lectern::rt

namespace lectern::drawing {
class ColorPen;
}

namespace lectern::exercises {

class Custom9 : public content::ActivityController,
                public content::Exits,
                public content::PausesMusic {
 public:
  static constexpr std::uint32_t kNowColor = 0xFF0000;
  static constexpr double kBrushSize = 5;

  explicit Custom9(content::ContentPage& page);
  ~Custom9() override;

  void init();
  void exit() override;
  void stopMusic() override;
  void continueMusic() override {}

  const std::string& nowTool() const { return nowTool_; }
  bool isDraw() const { return isDraw_; }
  const HeldChannel& goodChannel() const { return goodCh_; }

 private:
  void stopTool();
  void switchTool(const std::string& tool, rt::Point at);
  void onBrushDown(rt::Event& e);
  void onDragDown(rt::Event& e);
  void onDragMove(rt::Event& e);
  void onDragUp(rt::Event& e);
  void onStageUp(rt::Event& e);
  void onGoodDown(rt::Event& e);
  void onClearDown(rt::Event& e);
  rt::Point pagePoint(const rt::Event& e) const;

  content::ContentPage& nowThis_;
  std::string nowTool_ = "mouse";
  std::unique_ptr<drawing::ColorPen> pen_;
  bool isDraw_ = false;
  double startX_ = 0, startY_ = 0;
  std::shared_ptr<rt::MovieClip> trail_;
  double orix_ = 0, oriy_ = 0;
  HeldChannel goodCh_;
  std::shared_ptr<rt::DisplayObject> drag_, penCursor_, brushBtn_, goodBtn_, clearBtn_;
  std::weak_ptr<rt::DisplayObject> stage_;
};

}  // namespace lectern::exercises
