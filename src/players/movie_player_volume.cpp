// The volume pop-up of both bars: open and close, slide the knob, press the track. The one
// volume governs the video stream only.
#include "content/content_page.h"
#include "players/movie_player.h"
#include "runtime/display/stage.h"

namespace lectern::players {

using rt::Event;

void MoviePlayer::onVolumeBtnDown(rt::Event&) {
  togglePopUp(bar_, false);
}

void MoviePlayer::onMaxVolumeBtnDown(rt::Event&) {
  togglePopUp(maxBarControls_, true);
}

void MoviePlayer::togglePopUp(BarControls& bar, bool fullScreen) {
  if (bar.volume->currentFrame() == 1) {
    bar.volume->gotoAndStop(2);
    volSlider_ = bar.volume->childAs<rt::MovieClip>("volSlider");
    slideBar_ = bar.volume->childByName("slideBar");
    if (volSlider_ && slideBar_) {
      volSlider_->setHandCursor(true);
      slideBar_->setHandCursor(true);
      if (fullScreen) {
        slideBar_->on(Event::kMouseDown, this, &MoviePlayer::onBarMaxDown);
        volSlider_->on(Event::kMouseDown, this, &MoviePlayer::onBtnMaxDown);
      } else {
        slideBar_->on(Event::kMouseDown, this, &MoviePlayer::onBarDown);
        volSlider_->on(Event::kMouseDown, this, &MoviePlayer::onBtnDown);
      }
      volSlider_->setY(volumeKnobY(nowVol_));
    } else {
      rt::log("Error : btn_volume 的第 2 格缺少 volSlider 或 slideBar 元件,無法調整音量。");
    }
    // Once set, every release on the page ends a slide.
    if (fullScreen)
      nowThis_.on(Event::kMouseUp, this, &MoviePlayer::onBtnMaxUp);
    else
      nowThis_.on(Event::kMouseUp, this, &MoviePlayer::onBtnUp);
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

void MoviePlayer::onBtnDown(rt::Event& e) {
  if (isVolumeKnob(e.target())) isVolSlide_ = true;
  nowThis_.on(Event::kMouseMove, this, &MoviePlayer::onMove);
}

void MoviePlayer::onBtnMaxDown(rt::Event& e) {
  if (isVolumeKnob(e.target())) isVolSlide_ = true;
  nowThis_.on(Event::kMouseMove, this, &MoviePlayer::onMaxMove);
  cancelHide();
}

void MoviePlayer::onMove(rt::Event&) {
  if (isVolSlide_) changeVolume();
}

void MoviePlayer::onMaxMove(rt::Event&) {
  if (isVolSlide_) changeVolumeMax();
}

void MoviePlayer::onBtnUp(rt::Event&) {
  isVolSlide_ = false;
  nowThis_.off(Event::kMouseMove, this, &MoviePlayer::onMove);
}

void MoviePlayer::onBtnMaxUp(rt::Event&) {
  isVolSlide_ = false;
  nowThis_.off(Event::kMouseMove, this, &MoviePlayer::onMaxMove);
  armHide();
}

void MoviePlayer::onBarDown(rt::Event&) {
  changeVolume();
}

void MoviePlayer::onBarMaxDown(rt::Event&) {
  changeVolumeMax();
  armHide();
}

void MoviePlayer::changeVolume() {
  rt::Stage* s = stage();
  if (!s) return;
  setVolumeFromPointer(s->pointerPosition().y - bar_.volume->y());
}

void MoviePlayer::changeVolumeMax() {
  setVolumeFromPointer(maxBar_->mouseY() - maxBarControls_.volume->y());
}

void MoviePlayer::setVolumeFromPointer(double yInPopUp) {
  const int y = volumeKnobFromPointer(yInPopUp);
  if (volSlider_) volSlider_->setY(y);
  nowVol_ = volumeOfKnob(y);
  applyVolume();
}

void MoviePlayer::applyVolume() {
  if (stream_) stream_->setSoundTransform(rt::SoundTransform{nowVol_, 0});
}

}  // namespace lectern::players
