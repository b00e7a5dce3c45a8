// Play, pause and stop, the per-frame update of both bars and the end of the movie.
#include "content/content_page.h"
#include "players/swf_player.h"
#include "runtime/core/format.h"

namespace lectern::players {

using rt::Event;

void SwfPlayer::btnHandler(rt::Event& e) {
  const rt::DisplayObject* pressed = e.currentTarget();
  if (!pressed) return;
  const std::string action = rt::sliceChars(pressed->name(), 4);
  bars_.closePopUps();
  armHide();
  if (action == "play") {
    if (isPlay_) return;
    if (!nowSwf_) return;  // nothing to play before a movie is shown
    nowSwf_->play();
    isPlay_ = true;
    enterSwf();
  } else if (action == "pause") {
    isPlay_ = false;
    if (nowSwf_) nowSwf_->stop();
  } else if (action == "stop") {
    isPlay_ = false;
    bars_.toStart();
    if (nowSwf_) nowSwf_->gotoAndStop(startFrame());
  }
}

void SwfPlayer::enterSwf() {
  if (!nowSwf_) return;
  tracking_ = true;
  nowSwf_->on(Event::kEnterFrame, this, &SwfPlayer::detectSwf);
}

void SwfPlayer::leaveSwf() {
  tracking_ = false;
  if (nowSwf_) nowSwf_->off(Event::kEnterFrame, this, &SwfPlayer::detectSwf);
}

int SwfPlayer::startFrame() const {
  return haveSection_ ? startAry_[nowIndex_] : 1;
}

double SwfPlayer::playedFraction() const {
  const int k = nowSwf_->currentFrame();
  if (!haveSection_) return static_cast<double>(k) / aniFrame_;
  const int first = startAry_[nowIndex_];
  const int last = endAry_[nowIndex_];
  // A section of one frame is played whole as soon as it shows.
  return last > first ? static_cast<double>(k - first) / (last - first) : 1.0;
}

bool SwfPlayer::atEnd() const {
  const int k = nowSwf_->currentFrame();
  return haveSection_ ? k == endAry_[nowIndex_] : k == aniFrame_;
}

void SwfPlayer::detectSwf() {
  if (!nowSwf_) return;
  if (atEnd()) {
    stopSwf();
    return;
  }
  const double p = playedFraction();
  bars_.fillsTo(fillFrame(timeFrame_, p));
  bars_.knobsTo(p);
}

void SwfPlayer::stopSwf() {
  nowSwf_->stop();
  leaveSwf();
  isPlay_ = false;
  bars_.toStart();
  nowSwf_->gotoAndStop(startFrame());
  if (bars_.btnOne) {
    bars_.btnOne->gotoAndStop(1);
    bars_.btnTwo->gotoAndStop(1);
  }
}

}  // namespace lectern::players
