// Maximise and restore, and the delay after which the full-screen bar hides itself.
#include "content/content_page.h"
#include "players/swf_player.h"
#include "runtime/core/format.h"
#include "runtime/core/log.h"
#include "runtime/display/stage.h"

namespace lectern::players {

using rt::Event;

// Both size buttons share this handler and are told apart by name. The pending hide is dropped
// first, so a delay armed in one view can't run out in the other.
void SwfPlayer::onMax(rt::Event& e) {
  bars_.cancelHide();
  const rt::DisplayObject* pressed = e.currentTarget();
  if (!pressed) return;
  if (pressed->name() == "btn_max")
    maximise();
  else if (pressed->name() == "btn_min")
    restore();
}

// Chooses two scale factors by kind_, then applies them to the holder. They are independent, so
// the movie may be stretched: in the FixedScreen case 400 x 600 gives 2 across and 1 down. Only
// the Sectioned case sets an offset; the others sit at 0, 0.
void SwfPlayer::maximise() {
  // Without a movie there is no size to fit; the view stays as it is.
  if (!nowSwf_) return;
  rt::Stage* s = stage();
  double x = 0, y = 0;
  switch (kind_) {
    case SwfKind::Sectioned: {
      const FullScreen fit = fixedScreenFit(aniWidth_, aniHieght_, maxBg_ != nullptr);
      maxXpa_ = fit.scale.x;
      maxYpa_ = fit.scale.y;
      x = fit.x;
      y = fit.y;
      break;
    }
    case SwfKind::FixedScreen:
      maxXpa_ = 800 / aniWidth_;
      maxYpa_ = 600 / aniHieght_;
      rt::log("1:" + rt::formatNumber(s ? s->stageWidth() : 0) + "   " +
              rt::formatNumber(s ? s->stageHeight() : 0));
      rt::log("2:" + rt::formatNumber(aniWidth_) + "   " + rt::formatNumber(aniHieght_));
      break;
    case SwfKind::Stage:
      if (s) {
        maxXpa_ = s->stageWidth() / aniWidth_;
        maxYpa_ = s->stageHeight() / aniHieght_;
      }
      rt::log(rt::formatNumber(nowThis_.width()));
      break;
    // Computes nothing: the factors already held in maxXpa_ and maxYpa_ apply.
    case SwfKind::StageAtLoad:
      rt::log(rt::formatNumber(nowThis_.width()));
      break;
  }
  // Each move to the top index pushes down the one before, so the order ends as backdrop, holder,
  // bar. Swapping these calls would cover the movie or the bar.
  const int top = nowThis_.numChildren() - 1;
  if (maxBg_) {
    maxBg_->setVisible(true);
    nowThis_.setChildIndex(maxBg_, top);
  }
  bars_.holder->setScaleX(maxXpa_);
  bars_.holder->setScaleY(maxYpa_);
  bars_.holder->setPosition(x, y);
  nowThis_.setChildIndex(bars_.holder, top);
  nowThis_.setChildIndex(bars_.maxBar, top);
  bars_.maxBar->setVisible(true);
  bars_.page.closePopUp();
  armHide();
}

void SwfPlayer::restore() {
  if (maxBg_) maxBg_->setVisible(false);
  bars_.holder->setScaleX(oriXpa_);
  bars_.holder->setScaleY(oriYpa_);
  bars_.holder->setPosition(oriX_, oriY_);
  // The page may hold fewer children than when oriIndex_ was taken; index 5 with 4 children left
  // becomes 3.
  nowThis_.setChildIndex(bars_.holder, std::min(oriIndex_, nowThis_.numChildren() - 1));
  bars_.maxBar->setVisible(false);
  bars_.full.closePopUp();
  bars_.holder->off(Event::kMouseDown, this, &SwfPlayer::onMaxDown);
}

void SwfPlayer::armHide() {
  bars_.armHide(nowThis_.ownerScope().get(), [this] { hideMaxBar(); });
}

void SwfPlayer::hideMaxBar() {
  // btnHandler arms the delay from the page bar too, so it can run out with no full-screen bar
  // showing; then no listener is added.
  if (bars_.maxBar->visible()) bars_.holder->on(Event::kMouseDown, this, &SwfPlayer::onMaxDown);
  bars_.maxBar->setVisible(false);
}

void SwfPlayer::onMaxDown(rt::Event&) {
  bars_.holder->off(Event::kMouseDown, this, &SwfPlayer::onMaxDown);
  if (bars_.holder->x() == oriX_ && bars_.holder->y() == oriY_) return;  // restored meanwhile
  bars_.maxBar->setVisible(true);
  armHide();
}

}  // namespace lectern::players
