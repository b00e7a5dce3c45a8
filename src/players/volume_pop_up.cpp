/*
 * Turns presses and drags on either bar's pop-up into a volume for the player's hooks. attach()
 * must come first, since the toggle handlers dereference the clips it stores. Opening a pop-up
 * looks up its knob and track and wires them to the page or the full-screen handlers; both routes
 * end in setVolumeFromPointer(), which moves the knob and hands the volume on. volSlider_ and
 * slideBar_ are shared by the two bars and hold what the last opening found.
 */
#include "players/volume_pop_up.h"

#include "content/content_page.h"
#include "players/bar_rules.h"
#include "runtime/core/log.h"
#include "runtime/display/stage.h"

namespace lectern::players {

using rt::Event;

VolumePopUp::VolumePopUp(content::ContentPage& page, Hooks hooks)
    : nowThis_(page), hooks_(std::move(hooks)) {}

std::shared_ptr<rt::Scope> VolumePopUp::listenerScope() const {
  return nowThis_.ownerScope();
}

void VolumePopUp::attach(const BarControls& pageBar, const BarControls& maxBarControls,
                         std::shared_ptr<rt::MovieClip> maxBar) {
  pageVolume_ = pageBar.volume;
  maxVolume_ = maxBarControls.volume;
  maxBar_ = std::move(maxBar);
  pageBar.vol->on(Event::kMouseDown, this, &VolumePopUp::onVolumeBtnDown);
  maxBarControls.vol->on(Event::kMouseDown, this, &VolumePopUp::onMaxVolumeBtnDown);
}

void VolumePopUp::dropPageRelease() {
  nowThis_.off(Event::kMouseUp, this, &VolumePopUp::onBtnUp);
}

void VolumePopUp::onVolumeBtnDown(rt::Event&) {
  togglePopUp(*pageVolume_, false);
}

void VolumePopUp::onMaxVolumeBtnDown(rt::Event&) {
  togglePopUp(*maxVolume_, true);
}

void VolumePopUp::togglePopUp(rt::MovieClip& volume, bool fullScreen) {
  if (volume.currentFrame() == 1) {
    volume.gotoAndStop(2);
    // Looked up again at each opening, after the move to frame 2, where these parts are expected;
    // either may be null.
    volSlider_ = volume.childAs<rt::MovieClip>("volSlider");
    slideBar_ = volume.childByName("slideBar");
    if (volSlider_ && slideBar_) {
      volSlider_->setHandCursor(true);
      slideBar_->setHandCursor(true);
      if (fullScreen) {
        slideBar_->on(Event::kMouseDown, this, &VolumePopUp::onBarMaxDown);
        volSlider_->on(Event::kMouseDown, this, &VolumePopUp::onBtnMaxDown);
      } else {
        slideBar_->on(Event::kMouseDown, this, &VolumePopUp::onBarDown);
        volSlider_->on(Event::kMouseDown, this, &VolumePopUp::onBtnDown);
      }
      volSlider_->setY(volumeKnobY(hooks_.volume()));
    } else {
      rt::log("Error : btn_volume 的第 2 格缺少 volSlider 或 slideBar 元件,無法調整音量。");
    }
    // Once set, every release on the page ends a slide.
    if (fullScreen)
      nowThis_.on(Event::kMouseUp, this, &VolumePopUp::onBtnMaxUp);
    else
      nowThis_.on(Event::kMouseUp, this, &VolumePopUp::onBtnUp);
  } else {
    volume.gotoAndStop(1);
  }
  // Runs on opening and on closing alike, so each use of the full-screen toggle arms the hide
  // delay.
  if (fullScreen) hooks_.armHide();
}

namespace {

// The press may land on a child of the knob, so the direct parent's name counts too; anything
// nested deeper isn't recognised.
bool isVolumeKnob(const rt::DisplayObject* pressed) {
  if (!pressed) return false;
  if (pressed->name() == "volSlider") return true;
  return pressed->parent() && pressed->parent()->name() == "volSlider";
}

}  // namespace

void VolumePopUp::onBtnDown(rt::Event& e) {
  if (isVolumeKnob(e.target())) isVolSlide_ = true;
  nowThis_.on(Event::kMouseMove, this, &VolumePopUp::onMove);
}

void VolumePopUp::onBtnMaxDown(rt::Event& e) {
  if (isVolumeKnob(e.target())) isVolSlide_ = true;
  nowThis_.on(Event::kMouseMove, this, &VolumePopUp::onMaxMove);
  // Keeps the bar from hiding in mid-drag; onBtnMaxUp arms the delay again.
  hooks_.cancelHide();
}

void VolumePopUp::onMove(rt::Event&) {
  if (isVolSlide_) changeVolume();
}

void VolumePopUp::onMaxMove(rt::Event&) {
  if (isVolSlide_) changeVolumeMax();
}

void VolumePopUp::onBtnUp(rt::Event&) {
  isVolSlide_ = false;
  nowThis_.off(Event::kMouseMove, this, &VolumePopUp::onMove);
}

void VolumePopUp::onBtnMaxUp(rt::Event&) {
  isVolSlide_ = false;
  nowThis_.off(Event::kMouseMove, this, &VolumePopUp::onMaxMove);
  hooks_.armHide();
}

void VolumePopUp::onBarDown(rt::Event&) {
  changeVolume();
}

void VolumePopUp::onBarMaxDown(rt::Event&) {
  changeVolumeMax();
  hooks_.armHide();
}

void VolumePopUp::changeVolume() {
  rt::Stage* s = hooks_.stage();
  if (!s) return;
  // Stage y less the pop-up's y: a pointer at 560 over a pop-up at 500 gives 60.
  setVolumeFromPointer(s->pointerPosition().y - pageVolume_->y());
}

// The pointer is read in the bar's own coordinates here, so no stage is needed.
void VolumePopUp::changeVolumeMax() {
  setVolumeFromPointer(maxBar_->mouseY() - maxVolume_->y());
}

// The volume comes from the whole-number knob position, not from the raw pointer, so the knob
// shown and the volume kept agree.
void VolumePopUp::setVolumeFromPointer(double yInPopUp) {
  const int y = volumeKnobFromPointer(yInPopUp);
  if (volSlider_) volSlider_->setY(y);
  hooks_.setVolume(volumeOfKnob(y));
}

}  // namespace lectern::players
