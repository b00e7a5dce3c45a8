// Maximise and restore, and the delay after which the full-screen bar hides itself.
#include "content/content_page.h"
#include "players/swf_player.h"
#include "runtime/core/format.h"
#include "runtime/core/log.h"
#include "runtime/display/stage.h"

namespace lectern::players {

using rt::Event;

namespace {
constexpr double kHideDelayMs = 3000;
}

void SwfPlayer::onMax(rt::Event& e) {
  cancelHide();
  const rt::DisplayObject* pressed = e.currentTarget();
  if (!pressed) return;
  if (pressed->name() == "btn_max")
    maximise();
  else if (pressed->name() == "btn_min")
    restore();
}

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
    case SwfKind::StageAtLoad:
      rt::log(rt::formatNumber(nowThis_.width()));
      break;
  }
  const int top = nowThis_.numChildren() - 1;
  if (maxBg_) {
    maxBg_->setVisible(true);
    nowThis_.setChildIndex(maxBg_, top);
  }
  holder_->setScaleX(maxXpa_);
  holder_->setScaleY(maxYpa_);
  holder_->setPosition(x, y);
  nowThis_.setChildIndex(holder_, top);
  nowThis_.setChildIndex(maxBar_, top);
  maxBar_->setVisible(true);
  bar_.closePopUp();
  armHide();
}

void SwfPlayer::restore() {
  if (maxBg_) maxBg_->setVisible(false);
  holder_->setScaleX(oriXpa_);
  holder_->setScaleY(oriYpa_);
  holder_->setPosition(oriX_, oriY_);
  nowThis_.setChildIndex(holder_, std::min(oriIndex_, nowThis_.numChildren() - 1));
  maxBar_->setVisible(false);
  maxBarControls_.closePopUp();
  holder_->off(Event::kMouseDown, this, &SwfPlayer::onMaxDown);
}

void SwfPlayer::armHide() {
  cancelHide();
  hideMaxId_ = rt::Loop::current().delay(
      kHideDelayMs,
      [this, life = lifeToken()] {
        if (!life.expired()) hideMaxBar();
      },
      nowThis_.ownerScope().get());
}

void SwfPlayer::cancelHide() {
  if (hideMaxId_) rt::Loop::current().cancel(hideMaxId_);
  hideMaxId_ = 0;
}

void SwfPlayer::hideMaxBar() {
  hideMaxId_ = 0;
  if (maxBar_->visible()) holder_->on(Event::kMouseDown, this, &SwfPlayer::onMaxDown);
  maxBar_->setVisible(false);
}

void SwfPlayer::onMaxDown(rt::Event&) {
  holder_->off(Event::kMouseDown, this, &SwfPlayer::onMaxDown);
  if (holder_->x() == oriX_ && holder_->y() == oriY_) return;  // restored meanwhile
  maxBar_->setVisible(true);
  armHide();
}

}  // namespace lectern::players
