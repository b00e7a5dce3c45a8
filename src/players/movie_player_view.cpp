// Maximise and restore, and the delay after which the full-screen bar hides itself until the
// video is pressed.
#include "content/content_page.h"
#include "players/movie_player.h"
#include "runtime/core/format.h"
#include "runtime/core/log.h"
#include "runtime/display/stage.h"

namespace lectern::players {

using rt::Event;

void MoviePlayer::onMax(rt::Event& e) {
  cancelHide();
  const rt::DisplayObject* pressed = e.target();
  if (!pressed) return;
  // A press on a child inside either button does nothing more.
  if (pressed->name() == "btn_max")
    maximise();
  else if (pressed->name() == "btn_min")
    restore();
}

void MoviePlayer::maximise() {
  switch (kind_) {
    case VideoKind::Full:
    case VideoKind::FixedScreen:
      maxXpa_ = 800 / holder_->width();
      maxYpa_ = 600 / holder_->height();
      break;
    case VideoKind::Stage:
      if (rt::Stage* s = stage()) {
        maxXpa_ = s->stageWidth() / holder_->width();
        maxYpa_ = s->stageHeight() / holder_->height();
      }
      break;
    case VideoKind::StageAtLoad:
      break;  // the factors of the set-up
  }
  const int top = nowThis_.numChildren() - 1;
  if (fullKind() && maxBg_) {
    maxBg_->setVisible(true);
    nowThis_.setChildIndex(maxBg_, top);
    rt::log(rt::formatNumber(holder_->height()));
    maxYpa_ = maxXpa_;
    holder_->setScaleX(maxXpa_);
    holder_->setScaleY(maxYpa_);
    holder_->setPosition(0, (600 - holder_->height()) / 2);
  } else {
    holder_->setScaleX(maxXpa_);
    holder_->setScaleY(maxYpa_);
    holder_->setPosition(0, 0);
  }
  if (fullKind()) {
    rt::log(rt::formatNumber(holder_->width()));
    rt::log(rt::formatNumber(holder_->height()));
  }
  nowThis_.setChildIndex(holder_, top);
  if (fullKind() && block_) {
    block_->setPosition(holder_->x(), holder_->y());
    block_->setScaleX(maxXpa_);
    block_->setScaleY(maxYpa_);
    nowThis_.setChildIndex(block_, top);
  }
  nowThis_.setChildIndex(maxBar_, top);
  maxBar_->setVisible(true);
  isMax_ = true;
  bar_.closePopUp();
  armHide();
}

void MoviePlayer::restore() {
  holder_->setScaleX(oriXpa_);
  holder_->setScaleY(oriYpa_);
  holder_->setPosition(oriX_, oriY_);
  const int last = nowThis_.numChildren() - 1;
  nowThis_.setChildIndex(holder_, std::min(oriIndex_, last));
  if (fullKind() && block_) {
    nowThis_.setChildIndex(block_, std::min(oriIndex_ + 1, last));
    block_->setPosition(oriX_, oriY_);
    block_->setScaleX(oriXpa_);
    block_->setScaleY(oriYpa_);
  }
  if (fullKind() && maxBg_) maxBg_->setVisible(false);
  maxBar_->setVisible(false);
  maxBarControls_.closePopUp();
  watchTaps(false);
  isMax_ = false;
}

void MoviePlayer::armHide() {
  cancelHide();
  hideMaxId_ = rt::Loop::current().delay(
      kHideDelayMs,
      [this, life = lifeToken()] {
        if (!life.expired()) hideMaxBar();
      },
      nowThis_.ownerScope().get());
}

void MoviePlayer::cancelHide() {
  if (hideMaxId_ && rt::Loop::hasCurrent()) rt::Loop::current().cancel(hideMaxId_);
  hideMaxId_ = 0;
}

void MoviePlayer::hideMaxBar() {
  hideMaxId_ = 0;
  if (maxBar_->visible()) watchTaps(true);
  maxBar_->setVisible(false);
}

void MoviePlayer::watchTaps(bool on) {
  for (rt::DisplayObject* o :
       {static_cast<rt::DisplayObject*>(holder_.get()), fullKind() ? block_.get() : nullptr}) {
    if (!o) continue;
    if (on)
      o->on(Event::kMouseDown, this, &MoviePlayer::onMaxDown);
    else
      o->off(Event::kMouseDown, this, &MoviePlayer::onMaxDown);
  }
}

void MoviePlayer::onMaxDown(rt::Event&) {
  watchTaps(false);
  // Restored meanwhile. Asked of the view's state, not of the holder's place, so a holder
  // placed where maximising puts it still gets its bar back.
  if (!isMax_) return;
  maxBar_->setVisible(true);
  armHide();
}

}  // namespace lectern::players
