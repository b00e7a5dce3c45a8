// The timeline of both bars: dragging the knob and pressing the time bar, each followed by a
// seek and playing on.
#include <cmath>

#include "content/content_page.h"
#include "players/movie_player.h"
#include "runtime/core/log.h"
#include "runtime/display/stage.h"

namespace lectern::players {

using rt::Event;

void MoviePlayer::timelineHandler(rt::Event&) {
  knobPress(false);
}

void MoviePlayer::timelineMaxHandler(rt::Event&) {
  knobPress(true);
}

void MoviePlayer::knobPress(bool fullScreen) {
  rt::Stage* s = stage();
  if (!stream_ || !s) return;
  BarControls& bar = bars_.of(fullScreen);
  isPlay_ = true;
  markChosen();
  bar.closePopUp();
  stream_->pause();
  stopTracking();
  bars_.startKnobDrag(fullScreen, fullScreen ? 0 : 5);
  dragFromMaxBar_ = fullScreen;
  dragging_ = true;
  s->on(Event::kMouseUp, this, &MoviePlayer::knobRelease);
}

void MoviePlayer::knobRelease(rt::Event&) {
  rt::Stage* s = stage();
  if (!s || !dragging_) return;
  dragging_ = false;
  const bool fullScreen = dragFromMaxBar_;
  BarControls& bar = bars_.of(fullScreen);
  if (fullKind() && !onPlay_) {
    restart();
    onPlay_ = true;
  }
  s->off(Event::kMouseUp, this, &MoviePlayer::knobRelease);
  bar.timeline->stopDrag();
  if (!stream_) return;
  // Where the drag left the knob, so the time stays within the drag range.
  const double f = barFraction(bars_.rangeOf(fullScreen), bar.timeline->x());
  stream_->seek(seekSeconds(f));
  stream_->resume();
  showCover(false);
  startTracking();
}

void MoviePlayer::onTimebarDown(rt::Event&) {
  timebarPress(false);
}

void MoviePlayer::onTimebarMaxDown(rt::Event&) {
  timebarPress(true);
}

void MoviePlayer::timebarPress(bool fullScreen) {
  rt::Stage* s = stage();
  if (!stream_ || !s) return;
  BarControls& bar = bars_.of(fullScreen);
  if (fullKind()) {
    if (!onPlay_) {
      if (!fullScreen) rt::log("yoyo3");
      restart();
      onPlay_ = true;
    }
  } else if (fullScreen) {
    rt::log("maxDown");
  }
  bars_.closePopUps();
  const double x = fullScreen ? bars_.maxBar->mouseX() : s->pointerPosition().x;
  bar.timeline->setX(x);
  const double f = barFraction(bars_.rangeOf(fullScreen), x);
  bar.timebar->gotoAndStop(fillFrame(fillFrames_, f) - 1);
  stream_->seek(seekSeconds(f));
  if (fullKind() && !fullScreen) rt::log("yoyo1");
  if (!isPlay_) {
    isPlay_ = true;
    stream_->resume();
    if (fullKind()) {
      if (!fullScreen) rt::log("yoyo2");
      showCover(false);
      startTracking();
    }
  }
  markChosen();
}

double MoviePlayer::seekSeconds(double fraction) const {
  // Until a duration is known a seek goes to the start, as the simple kinds' 0 s gives.
  const double t = fraction * totalTime_;
  return std::isfinite(t) ? t : 0;
}

void MoviePlayer::markChosen() {
  if (nowAni_) nowAni_->gotoAndStop(2);
}

}  // namespace lectern::players
