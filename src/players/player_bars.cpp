/*
 * Looks up both copies of the bar on a page and then moves them in step, so a change made through
 * one shows on the other. find() comes first, and allFound() must have returned true before
 * anything is moved, since the moving methods dereference the controls unchecked. measure() has to
 * run before knobsTo(), toStart() and startKnobDrag(), which read the ranges it stores. The hide
 * delay stands apart: one task id, where 0 means nothing is armed.
 */
#include "players/player_bars.h"

#include "runtime/core/log.h"

namespace lectern::players {

PlayerBars::~PlayerBars() {
  // The players cancel on their exit; this only keeps a dropped player's bar from acting later.
  cancelHide();
}

void PlayerBars::find(rt::Container& space, std::vector<std::string>& missing) {
  // The search goes on past a missing control, so a single log line can name them all.
  page = BarControls::find(space, false, "", missing);
  maxBar = space.childAs<rt::MovieClip>("maxBar");
  if (maxBar)
    full = BarControls::find(*maxBar, true, "maxBar.", missing);
  else
    missing.push_back("maxBar");
  holder = space.childAs<rt::MovieClip>("mc_ani");
  if (!holder) missing.push_back("mc_ani");
  btnMax = space.childByName("btn_max");
  if (!btnMax) missing.push_back("btn_max");
  btnOne = space.childAs<rt::MovieClip>("btn_one");
  // btn_two is required only beside btn_one; a page with neither has no selector and is still
  // complete.
  if (btnOne) {
    btnTwo = space.childAs<rt::MovieClip>("btn_two");
    if (!btnTwo) missing.push_back("btn_two");
  }
}

bool PlayerBars::allFound(const std::vector<std::string>& missing, const std::string& player) {
  if (missing.empty()) return true;
  std::string names;
  for (const std::string& n : missing) names += (names.empty() ? "" : "、") + n;
  rt::log("Error : 頁面缺少 " + names + " 元件," + player + "不啟動。");
  return false;
}

void PlayerBars::measure(double pageShortBy, double fullShortBy) {
  pageRange = knobRange(page.timeline->x(), page.timebar->width(), pageShortBy);
  fullRange = knobRange(full.timeline->x(), full.timebar->width(), fullShortBy);
}

void PlayerBars::knobsTo(double fraction) {
  page.timeline->setX(knobX(pageRange, fraction));
  full.timeline->setX(knobX(fullRange, fraction));
}

void PlayerBars::toStart() {
  page.timeline->setX(pageRange.min);
  full.timeline->setX(fullRange.min);
  fillsTo(1);
}

void PlayerBars::fillsTo(int frame) {
  page.timebar->gotoAndStop(frame);
  full.timebar->gotoAndStop(frame);
}

void PlayerBars::closePopUps() {
  page.closePopUp();
  full.closePopUp();
}

void PlayerBars::startKnobDrag(bool fullScreen, double shortBy) {
  const KnobRange& range = rangeOf(fullScreen);
  rt::MovieClip& knob = *of(fullScreen).timeline;
  // The zero height holds the knob at its own y. With a range of 100 to 300 and shortBy 10 the
  // rectangle is 190 wide, so the knob stops at 290.
  knob.startDrag(true, rt::Rect{static_cast<double>(range.min), knob.y(),
                                static_cast<double>(range.max) - range.min - shortBy, 0});
}

void PlayerBars::armHide(rt::Scope* scope, std::function<void()> hide) {
  cancelHide();
  hideId_ = rt::Loop::current().delay(
      kHideDelayMs,
      [this, life = lifeToken(), hide = std::move(hide)] {
        // The task holds a bare `this`, so the life token is tested before any member is touched.
        if (life.expired()) return;
        // Cleared before the call, so that a hide() which arms the delay again keeps its new id.
        hideId_ = 0;
        hide();
      },
      scope);
}

void PlayerBars::cancelHide() {
  // The loop may already be gone, for instance when the destructor runs late; the id is cleared
  // either way.
  if (hideId_ && rt::Loop::hasCurrent()) rt::Loop::current().cancel(hideId_);
  hideId_ = 0;
}

bool PlayerBars::hidePending() const {
  return hideId_ && rt::Loop::hasCurrent() && rt::Loop::current().pending(hideId_);
}

}  // namespace lectern::players
