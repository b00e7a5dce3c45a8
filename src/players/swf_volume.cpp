// The volume pop-up of both bars: open and close, slide the knob, press the track.
#include "content/content_page.h"
#include "players/swf_player.h"
#include "runtime/display/stage.h"

namespace lectern::players {

using rt::Event;

void SwfPlayer::onVolumeBtnDown(rt::Event&) {
  togglePopUp(bar_, false);
}

void SwfPlayer::onMaxVolumeBtnDown(rt::Event&) {
  togglePopUp(maxBarControls_, true);
}

void SwfPlayer::togglePopUp(BarControls& bar, bool fullScreen) {
  if (bar.volume->currentFrame() == 1) {
    bar.volume->gotoAndStop(2);
    volSlider_ = bar.volume->childAs<rt::MovieClip>("volSlider");
    slideBar_ = bar.volume->childByName("slideBar");
    if (volSlider_ && slideBar_) {
      volSlider_->setHandCursor(true);
      slideBar_->setHandCursor(true);
      if (fullScreen) {
        slideBar_->on(Event::kMouseDown, this, &SwfPlayer::onBarMaxDown);
        volSlider_->on(Event::kMouseDown, this, &SwfPlayer::onBtnMaxDown);
      } else {
        slideBar_->on(Event::kMouseDown, this, &SwfPlayer::onBarDown);
        volSlider_->on(Event::kMouseDown, this, &SwfPlayer::onBtnDown);
      }
      volSlider_->setY(volumeKnobY(sndTr_.volume));
    } else {
      rt::log("Error : btn_volume 的第 2 格缺少 volSlider 或 slideBar 元件,無法調整音量。");
    }
    // Once set, every release on the page ends a slide.
    if (fullScreen)
      nowThis_.on(Event::kMouseUp, this, &SwfPlayer::onBtnMaxUp);
    else
      nowThis_.on(Event::kMouseUp, this, &SwfPlayer::onBtnUp);
  } else {
    bar.volume->gotoAndStop(1);
  }
  if (fullScreen) armHide();
}

namespace {

bool isVolumeKnob(const rt::DisplayObject* pressed) {
  if (!pressed) return false;
  if (pressed->name() == "volSlider") return true;
  return pressed->parent() && pressed->parent()->name() == "volSlider";
}

}  // namespace

void SwfPlayer::onBtnDown(rt::Event& e) {
  if (isVolumeKnob(e.target())) isVolSlide_ = true;
  nowThis_.on(Event::kMouseMove, this, &SwfPlayer::onMove);
}

void SwfPlayer::onBtnMaxDown(rt::Event& e) {
  if (isVolumeKnob(e.target())) isVolSlide_ = true;
  nowThis_.on(Event::kMouseMove, this, &SwfPlayer::onMaxMove);
  cancelHide();
}

void SwfPlayer::onMove(rt::Event&) {
  if (isVolSlide_) changeVolume();
}

void SwfPlayer::onMaxMove(rt::Event&) {
  if (isVolSlide_) changeVolumeMax();
}

void SwfPlayer::onBtnUp(rt::Event&) {
  isVolSlide_ = false;
  nowThis_.off(Event::kMouseMove, this, &SwfPlayer::onMove);
}

void SwfPlayer::onBtnMaxUp(rt::Event&) {
  isVolSlide_ = false;
  nowThis_.off(Event::kMouseMove, this, &SwfPlayer::onMaxMove);
  armHide();
}

void SwfPlayer::onBarDown(rt::Event&) {
  changeVolume();
}

void SwfPlayer::onBarMaxDown(rt::Event&) {
  changeVolumeMax();
  armHide();
}

void SwfPlayer::changeVolume() {
  rt::Stage* s = stage();
  if (!s) return;
  setVolumeFromPointer(s->pointerPosition().y - bar_.volume->y());
}

void SwfPlayer::changeVolumeMax() {
  setVolumeFromPointer(maxBar_->mouseY() - maxBarControls_.volume->y());
}

void SwfPlayer::setVolumeFromPointer(double yInPopUp) {
  const int y = volumeKnobFromPointer(yInPopUp);
  if (volSlider_) volSlider_->setY(y);
  sndTr_.volume = volumeOfKnob(y);
  applyVolume();
}

void SwfPlayer::applyVolume() {
  if (nowSwf_) nowSwf_->setSoundTransform(sndTr_);
}

}  // namespace lectern::players
