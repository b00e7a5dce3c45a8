// The timeline of both bars: dragging the knob, pressing the time bar, and the seek.
#include "content/content_page.h"
#include "players/swf_player.h"
#include "runtime/display/stage.h"

namespace lectern::players {

using rt::Event;

void SwfPlayer::timelineHandler(rt::Event&) {
  knobPress(bars_.page, false);
}

void SwfPlayer::timelineMaxHandler(rt::Event&) {
  knobPress(bars_.full, true);
}

void SwfPlayer::knobPress(BarControls& bar, bool fullScreen) {
  if (fullScreen) bars_.cancelHide();
  bar.closePopUp();
  rt::Stage* s = stage();
  if (!nowSwf_ || !s) return;  // nothing to drag before a movie is shown
  markChosen();
  nowSwf_->stop();
  leaveSwf();
  bars_.startKnobDrag(fullScreen, 5);
  dragFromMaxBar_ = fullScreen;  // decides how the release is read
  s->on(Event::kMouseUp, this, &SwfPlayer::knobRelease);
}

void SwfPlayer::knobRelease(rt::Event&) {
  rt::Stage* s = stage();
  if (!s) return;
  const bool fullScreen = dragFromMaxBar_;
  BarControls& bar = bars_.of(fullScreen);
  bar.timeline->stopDrag();
  if (fullScreen) armHide();
  s->off(Event::kMouseUp, this, &SwfPlayer::knobRelease);
  if (!nowSwf_) return;
  enterSwf();
  // The pointer counts, not the knob, which stopped 5 short of the bar's end.
  if (fullScreen)
    changeMaxProgess(bars_.maxBar->mouseX());
  else
    changeProgess(s->pointerPosition().x);
  if (!isPlay_) {
    isPlay_ = true;
    nowSwf_->play();
  }
}

void SwfPlayer::onTimebarDown(rt::Event&) {
  timebarPress(bars_.page, false);
}

void SwfPlayer::onTimebarMaxDown(rt::Event&) {
  timebarPress(bars_.full, true);
}

void SwfPlayer::timebarPress(BarControls& bar, bool fullScreen) {
  bars_.closePopUps();
  if (!nowSwf_) return;  // nothing to seek before a movie is shown
  rt::Stage* s = stage();
  const double x = fullScreen ? bars_.maxBar->mouseX() : (s ? s->pointerPosition().x : 0);
  bar.timeline->setX(x);
  if (fullScreen)
    changeMaxProgess(x);
  else
    changeProgess(x);
  markChosen();
  if (!isPlay_) {
    isPlay_ = true;
    enterSwf();
  }
}

void SwfPlayer::changeProgess(double x) {
  seek(barFraction(bars_.pageRange, x));
}

void SwfPlayer::changeMaxProgess(double x) {
  seek(barFraction(bars_.fullRange, x));
}

void SwfPlayer::seek(double f) {
  if (!nowSwf_) return;
  const int target = haveSection_ ? seekTarget(f, startAry_[nowIndex_], endAry_[nowIndex_])
                                  : seekTarget(f, 0, aniFrame_);
  bars_.fillsTo(fillFrame(timeFrame_, f));
  nowSwf_->gotoAndPlay(target);
}

void SwfPlayer::markChosen() {
  if (nowAni_) nowAni_->gotoAndStop(2);
}

}  // namespace lectern::players
