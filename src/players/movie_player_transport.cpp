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
  closePopUps();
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
  barsToStart();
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
  const bool second = pressed == btnTwo_.get();
  // A page whose load item names one file has nothing for btn_two to play.
  if (second && !targetFile2_) return;
  nowAni_ = second ? btnTwo_ : btnOne_;
  barsToStart();
  nowAni_->gotoAndStop(2);
  (second ? btnOne_ : btnTwo_)->gotoAndStop(1);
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
  bar_.timeline->setX(knobX(timeline_, f * 0.97));
  maxBarControls_.timeline->setX(knobX(maxTimeline_, f * 0.97));
  if (fullKind() && bar_.timeline->x() > timeline_.max) {
    bar_.timeline->setX(timeline_.max);
    maxBarControls_.timeline->setX(maxTimeline_.max);
  }
  fillsTo(fillFrame(fillFrames_, f));
  maxBar_->setScaleX(1);
}

void MoviePlayer::barsToStart() {
  bar_.timeline->setX(timeline_.min);
  maxBarControls_.timeline->setX(maxTimeline_.min);
  fillsTo(1);
}

void MoviePlayer::fillsTo(int frame) {
  bar_.timebar->gotoAndStop(frame);
  maxBarControls_.timebar->gotoAndStop(frame);
}

void MoviePlayer::closePopUps() {
  bar_.closePopUp();
  maxBarControls_.closePopUp();
}

void MoviePlayer::showCover(bool on) {
  if (fullKind() && block_) block_->setVisible(on);
}

}  // namespace lectern::players
