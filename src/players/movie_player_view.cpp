// Maximise and restore, and the delay after which the full-screen bar hides itself until the
// video is pressed.
#include "content/content_page.h"
#include "players/movie_player.h"
#include "runtime/core/format.h"
#include "runtime/core/log.h"
#include "runtime/display/stage.h"

namespace lectern::players {

using rt::Event;

// The pending hide is dropped before the name is checked, so even a press that changes nothing
// cancels it; only maximise() arms it again.
void MoviePlayer::onMax(rt::Event& e) {
  bars_.cancelHide();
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
      maxXpa_ = 800 / bars_.holder->width();
      maxYpa_ = 600 / bars_.holder->height();
      break;
    case VideoKind::Stage:
      // Without a stage the factors keep the values they last had.
      if (rt::Stage* s = stage()) {
        maxXpa_ = s->stageWidth() / bars_.holder->width();
        maxYpa_ = s->stageHeight() / bars_.holder->height();
      }
      break;
    case VideoKind::StageAtLoad:
      break;  // the factors of the set-up
  }
  // Reordering leaves the child count alone, so this index stays the top one, and each object
  // moved there covers the one before: background, holder, cover, then the bar above them all.
  const int top = nowThis_.numChildren() - 1;
  if (fullKind() && maxBg_) {
    maxBg_->setVisible(true);
    nowThis_.setChildIndex(maxBg_, top);
    rt::log(rt::formatNumber(bars_.holder->height()));
    // The height factor is replaced by the width factor to keep the picture's proportions. The y
    // is worked out after scaling: a 400 by 200 holder at scale 1 gets factor 2, becomes 400 high
    // and sits at y 100.
    maxYpa_ = maxXpa_;
    bars_.holder->setScaleX(maxXpa_);
    bars_.holder->setScaleY(maxYpa_);
    bars_.holder->setPosition(0, (600 - bars_.holder->height()) / 2);
  } else {
    bars_.holder->setScaleX(maxXpa_);
    bars_.holder->setScaleY(maxYpa_);
    bars_.holder->setPosition(0, 0);
  }
  if (fullKind()) {
    rt::log(rt::formatNumber(bars_.holder->width()));
    rt::log(rt::formatNumber(bars_.holder->height()));
  }
  nowThis_.setChildIndex(bars_.holder, top);
  // The cover takes the holder's place and scale, so it still lies over the video when it is shown
  // after a stop.
  if (fullKind() && block_) {
    block_->setPosition(bars_.holder->x(), bars_.holder->y());
    block_->setScaleX(maxXpa_);
    block_->setScaleY(maxYpa_);
    nowThis_.setChildIndex(block_, top);
  }
  nowThis_.setChildIndex(bars_.maxBar, top);
  bars_.maxBar->setVisible(true);
  isMax_ = true;
  bars_.page.closePopUp();
  armHide();
}

void MoviePlayer::restore() {
  bars_.holder->setScaleX(oriXpa_);
  bars_.holder->setScaleY(oriYpa_);
  bars_.holder->setPosition(oriX_, oriY_);
  const int last = nowThis_.numChildren() - 1;
  // The clamp keeps the index valid if the page has fewer children now than when the index was
  // taken.
  nowThis_.setChildIndex(bars_.holder, std::min(oriIndex_, last));
  if (fullKind() && block_) {
    nowThis_.setChildIndex(block_, std::min(oriIndex_ + 1, last));
    block_->setPosition(oriX_, oriY_);
    block_->setScaleX(oriXpa_);
    block_->setScaleY(oriYpa_);
  }
  if (fullKind() && maxBg_) maxBg_->setVisible(false);
  bars_.maxBar->setVisible(false);
  bars_.full.closePopUp();
  watchTaps(false);
  isMax_ = false;
}

void MoviePlayer::armHide() {
  bars_.armHide(nowThis_.ownerScope().get(), [this] { hideMaxBar(); });
}

void MoviePlayer::hideMaxBar() {
  // Visibility must be read before the bar is hidden. The delay is also armed by presses on a page
  // that is not maximised, and there no tap should be watched.
  if (bars_.maxBar->visible()) watchTaps(true);
  bars_.maxBar->setVisible(false);
}

// The cover can lie over the holder, so both are watched and either one brings the bar back.
void MoviePlayer::watchTaps(bool on) {
  for (rt::DisplayObject* o :
       {static_cast<rt::DisplayObject*>(bars_.holder.get()), fullKind() ? block_.get() : nullptr}) {
    if (!o) continue;
    if (on)
      o->on(Event::kMouseDown, this, &MoviePlayer::onMaxDown);
    else
      o->off(Event::kMouseDown, this, &MoviePlayer::onMaxDown);
  }
}

void MoviePlayer::onMaxDown(rt::Event&) {
  // One tap is enough; the next hide registers the listeners again.
  watchTaps(false);
  // Restored meanwhile. Asked of the view's state, not of the holder's place, so a holder
  // placed where maximising puts it still gets its bar back.
  if (!isMax_) return;
  bars_.maxBar->setVisible(true);
  armHide();
}

}  // namespace lectern::players
