// The timeline of both bars: dragging the knob, pressing the time bar, and the seek.
#include "content/content_page.h"
#include "players/swf_player.h"
#include "runtime/display/stage.h"

namespace lectern::players {

using rt::Event;

void SwfPlayer::timelineHandler(rt::Event&) {
  knobPress(bar_, false);
}

void SwfPlayer::timelineMaxHandler(rt::Event&) {
  knobPress(maxBarControls_, true);
}

void SwfPlayer::knobPress(BarControls& bar, bool fullScreen) {
  if (fullScreen) cancelHide();
  bar.closePopUp();
  rt::Stage* s = stage();
  if (!nowSwf_ || !s) return;  // nothing to drag before a movie is shown
  markChosen();
  nowSwf_->stop();
  leaveSwf();
  const KnobRange& range = fullScreen ? maxTimeline_ : timeline_;
  bar.timeline->startDrag(true, rt::Rect{static_cast<double>(range.min), bar.timeline->y(),
                                         static_cast<double>(range.max) - range.min - 5, 0});
  dragFromMaxBar_ = fullScreen;  // decides how the release is read
  s->on(Event::kMouseUp, this, &SwfPlayer::knobRelease);
}

void SwfPlayer::knobRelease(rt::Event&) {
  rt::Stage* s = stage();
  if (!s) return;
  const bool fullScreen = dragFromMaxBar_;
  BarControls& bar = fullScreen ? maxBarControls_ : bar_;
  bar.timeline->stopDrag();
  if (fullScreen) armHide();
  s->off(Event::kMouseUp, this, &SwfPlayer::knobRelease);
  if (!nowSwf_) return;
  enterSwf();
  // The pointer counts, not the knob, which stopped 5 short of the bar's end.
  if (fullScreen)
    changeMaxProgess(maxBar_->mouseX());
  else
    changeProgess(s->pointerPosition().x);
  if (!isPlay_) {
    isPlay_ = true;
    nowSwf_->play();
  }
}

void SwfPlayer::onTimebarDown(rt::Event&) {
  timebarPress(bar_, false);
}

void SwfPlayer::onTimebarMaxDown(rt::Event&) {
  timebarPress(maxBarControls_, true);
}

void SwfPlayer::timebarPress(BarControls& bar, bool fullScreen) {
  closePopUps();
  if (!nowSwf_) return;  // nothing to seek before a movie is shown
  rt::Stage* s = stage();
  const double x = fullScreen ? maxBar_->mouseX() : (s ? s->pointerPosition().x : 0);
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
  seek(barFraction(timeline_, x));
}

void SwfPlayer::changeMaxProgess(double x) {
  seek(barFraction(maxTimeline_, x));
}

void SwfPlayer::seek(double f) {
  if (!nowSwf_) return;
  const int target = haveSection_ ? seekTarget(f, startAry_[nowIndex_], endAry_[nowIndex_])
                                  : seekTarget(f, 0, aniFrame_);
  fillsTo(fillFrame(timeFrame_, f));
  nowSwf_->gotoAndPlay(target);
}

void SwfPlayer::markChosen() {
  if (nowAni_) nowAni_->gotoAndStop(2);
}

}  // namespace lectern::players
