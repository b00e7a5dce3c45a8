// Play, pause and stop with the restart and music-book rules, the two-file selector, and the
// per-frame tracking of both bars.
#include <cmath>

#include "content/content_page.h"
#include "players/movie_player.h"
#include "runtime/core/format.h"
#include "runtime/core/log.h"

namespace lectern::players {

using rt::Event;

void MoviePlayer::btnHandler(rt::Event& e) {
  const rt::DisplayObject* pressed = e.currentTarget();
  if (!pressed || !stream_) return;
  const std::string action = rt::sliceChars(pressed->name(), 4);
  bars_.closePopUps();
  armHide();
  if (action == "play") {
    playPress();
  } else if (action == "pause") {
    if (fullKind() && !isPlay_) return;
    isPlay_ = false;
    stream_->pause();
  } else if (action == "stop") {
    stopPress();
  }
}

void MoviePlayer::playPress() {
  if (!fullKind()) {
    if (kind_ != VideoKind::StageAtLoad) rt::log("312312");
    if (isPlay_) return;
    isPlay_ = true;
    stream_->resume();
    return;
  }
  if (isPlay_) return;
  rt::log("play");
  isPlay_ = true;
  if (!musicBook()) {
    if (onPlay_) {
      stream_->resume();
    } else {
      onPlay_ = true;
      restart();
    }
  } else if (totalTime_ - stream_->time() < 3) {  // false while no duration is held
    rt::log("reload");
    stream_->close();
    playFile(1);
  } else {
    rt::log("first");
    stream_->resume();
  }
  showCover(false);
  startTracking();
}

void MoviePlayer::stopPress() {
  isPlay_ = false;
  bars_.toStart();
  if (fullKind()) {
    stream_->pause();
    showCover(true);
    onPlay_ = false;
    stream_->seek(0);
  } else {
    stream_->pause();
    stream_->seek(simpleRestSeconds(kind_));
  }
}

void MoviePlayer::switchSwf(rt::Event& e) {
  auto* pressed = dynamic_cast<rt::MovieClip*>(e.currentTarget());
  if (!pressed || pressed->currentFrame() == 2 || !stream_) return;
  const bool second = pressed == bars_.btnTwo.get();
  // A page whose load item names one file has nothing for btn_two to play.
  if (second && !targetFile2_) return;
  nowAni_ = second ? bars_.btnTwo : bars_.btnOne;
  bars_.toStart();
  nowAni_->gotoAndStop(2);
  (second ? bars_.btnOne : bars_.btnTwo)->gotoAndStop(1);
  if (fullKind())
    stream_->close();
  else
    stream_->pause();
  playFile(second ? 2 : 1);
  isPlay_ = true;
  onPlay_ = true;  // opened anew: pause and play resume it
  // The new file plays in view and with a moving bar, also after a stop or the end.
  showCover(false);
  startTracking();
}

void MoviePlayer::startTracking() {
  if (tracking_) return;
  tracking_ = true;
  nowThis_.on(Event::kEnterFrame, this, &MoviePlayer::updataTimeLine);
}

void MoviePlayer::stopTracking() {
  tracking_ = false;
  nowThis_.off(Event::kEnterFrame, this, &MoviePlayer::updataTimeLine);
}

double MoviePlayer::playedFraction() const {
  if (!stream_ || !std::isfinite(totalTime_) || totalTime_ == 0) return 0;
  return stream_->time() / totalTime_;
}

void MoviePlayer::updataTimeLine() {
  const double f = playedFraction();
  bars_.knobsTo(f * 0.97);
  if (fullKind() && bars_.page.timeline->x() > bars_.pageRange.max) {
    bars_.page.timeline->setX(bars_.pageRange.max);
    bars_.full.timeline->setX(bars_.fullRange.max);
  }
  bars_.fillsTo(fillFrame(fillFrames_, f));
  bars_.maxBar->setScaleX(1);
}

void MoviePlayer::showCover(bool on) {
  if (fullKind() && block_) block_->setVisible(on);
}

}  // namespace lectern::players
