/*
 * Switches a picture page between a plain mode and a magnifier mode, and lets a press on a hot
 * spot open a zoom view only in the latter. init() looks up the children and hooks the handlers;
 * after that isMag_ is the one state changeMag, changeMouse and showBig depend on. magOn and
 * magOff move that flag, the dragged glass and the system pointer together, so later mode changes
 * go through them.
 */
#include "exercises/custom2.h"

#include "content/content_page.h"
#include "content/controller_registry.h"
#include "runtime/display/event.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/stage.h"

namespace lectern::exercises {

LECTERN_ACTIVITY_CONTROLLER("Custom2", Custom2);

using rt::Event;

Custom2::Custom2(content::ContentPage& page) : nowThis_(page), paging_(page, kPagingNoKind) {}

void Custom2::init() {
  views_ = std::make_unique<ZoomViews>(nowThis_.childAs<rt::MovieClip>("bigMc"));
  views_->start();
  for (const auto& spot : scanClips(nowThis_, "touch")) {
    spot->on(Event::kMouseDown, this, &Custom2::showBig);
    spot->setMouseChildren(false);
  }
  mag_ = nowThis_.childByName("mag");
  btnMag_ = nowThis_.childByName("btn_mag");
  // With no toggle button nothing could turn the mode on later, and showBig would drop every
  // press, so such a page starts with it on.
  if (btnMag_) {
    isMag_ = false;
    btnMag_->on(Event::kMouseDown, this, &Custom2::changeMag);
    if (mag_) {
      mag_->setVisible(false);
      mag_->setPosition(0, 0);
      letPressesThrough(*mag_);
      raiseToTop(nowThis_, *mag_);
    }
  } else {
    isMag_ = true;
  }
  btnMouse_ = nowThis_.childByName("btn_mouse");
  if (btnMouse_) btnMouse_->on(Event::kMouseDown, this, &Custom2::changeMouse);
  paging_.wire(this);
}

void Custom2::changeMag(Event& e) {
  // The press arrives in stage coordinates while the glass is placed in the page's own, hence the
  // conversion.
  if (isMag_)
    magOff();
  else
    magOn(nowThis_.globalToLocal({e.stageX, e.stageY}));
}

void Custom2::changeMouse(Event&) {
  magOff();
}

void Custom2::magOn(rt::Point at) {
  isMag_ = true;
  if (mag_) {
    mag_->setPosition(at.x, at.y);
    mag_->startDrag(true);
  }
  if (rt::Stage* stage = nowThis_.stage()) stage->setPointerVisible(false);
  if (mag_) mag_->setVisible(true);
}

void Custom2::magOff() {
  if (mag_) {
    mag_->stopDrag();
    mag_->setPosition(0, 0);
  }
  isMag_ = false;
  if (mag_) mag_->setVisible(false);
  if (rt::Stage* stage = nowThis_.stage()) stage->setPointerVisible(true);
}

void Custom2::showBig(Event& e) {
  if (!isMag_) return;  // the press stays on the hot spot
  rt::DisplayObject* spot = e.currentTarget();
  if (!spot) return;
  // The upper limit is the frame count of the zoom clip: with 4 frames, numbers 1 to 4 pass, while
  // 0 and 5 return.
  const auto number = hotSpotNumber(spot->name());
  const auto& big = views_->clip();
  // A number that names no view opens nothing.
  if (!number || !big || *number < 1 || *number > big->totalFrames()) return;
  views_->open(*number);
}

void Custom2::exit() {
  if (btnMag_) btnMag_->off(Event::kMouseDown, this, &Custom2::changeMag);
  if (btnMouse_) btnMouse_->off(Event::kMouseDown, this, &Custom2::changeMouse);
  // views_ stays null until init() has run, so it is tested here.
  if (views_) views_->stop();
  paging_.unwire(this);
  if (mag_) mag_->stopDrag();
  for (const auto& spot : scanClips(nowThis_, "touch"))
    spot->off(Event::kMouseDown, this, &Custom2::showBig);
}

}  // namespace lectern::exercises
