#pragma once
// The volume pop-up of the page control bar, shared by the animation and video players: the
// toggles of both bars open and close it (frame 2 open), its knob `volSlider` slides and its
// track `slideBar` is pressed to set the volume. The player keeps the volume and applies it;
// the full-screen bar's hide delay stays the player's too.
#include <functional>
#include <memory>

#include "players/bar_controls.h"
#include "runtime/core/trackable.h"

namespace lectern::content {
class ContentPage;
}

namespace lectern::rt {
class Event;
class Stage;
}  // namespace lectern::rt

namespace lectern::players {

class VolumePopUp : public rt::Trackable {
 public:
  struct Hooks {
    std::function<rt::Stage*()> stage;          // the stage the player watches, or none
    std::function<double()> volume;             // the volume now
    std::function<void(double)> setVolume;      // keeps and applies a new volume
    std::function<void()> armHide, cancelHide;  // the full-screen bar's hide delay
  };

  VolumePopUp(content::ContentPage& page, Hooks hooks);

  // Listens to the toggles of the page bar and of the full-screen bar `maxBar`.
  void attach(const BarControls& pageBar, const BarControls& maxBarControls,
              std::shared_ptr<rt::MovieClip> maxBar);
  // Stops ending slides of the page bar's knob on a release over the page.
  void dropPageRelease();

  // Registrations made on the pop-up's behalf belong to the page's module.
  std::shared_ptr<rt::Scope> listenerScope() const override;

 private:
  void onVolumeBtnDown(rt::Event& e);
  void onMaxVolumeBtnDown(rt::Event& e);
  void togglePopUp(rt::MovieClip& volume, bool fullScreen);
  void onBtnDown(rt::Event& e);
  void onBtnMaxDown(rt::Event& e);
  void onMove(rt::Event& e);
  void onMaxMove(rt::Event& e);
  void onBtnUp(rt::Event& e);
  void onBtnMaxUp(rt::Event& e);
  void onBarDown(rt::Event& e);
  void onBarMaxDown(rt::Event& e);
  void changeVolume();
  void changeVolumeMax();
  void setVolumeFromPointer(double yInPopUp);

  content::ContentPage& nowThis_;
  Hooks hooks_;
  std::shared_ptr<rt::MovieClip> pageVolume_, maxVolume_;  // btn_volume of each bar
  std::shared_ptr<rt::MovieClip> maxBar_;
  std::shared_ptr<rt::MovieClip> volSlider_;
  std::shared_ptr<rt::DisplayObject> slideBar_;
  bool isVolSlide_ = false;
};

}  // namespace lectern::players
