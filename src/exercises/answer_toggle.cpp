/*
 * Runs an answer page from mouse events. init looks up the page's clips by name and attaches the
 * handlers, and exit undoes the paging and part of the rest. The answer button's current frame is
 * the state its handlers share: hover changes leave frame 3 alone, and a press decides between 3
 * and 2.
 */
#include "exercises/answer_toggle.h"

#include "content/content_page.h"
#include "content/controller_registry.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/movie_clip.h"

namespace lectern::exercises {

LECTERN_ACTIVITY_CONTROLLER("Custom17", Custom17);
LECTERN_ACTIVITY_CONTROLLER("Custom18", Custom18);

using rt::Event;

AnswerToggle::AnswerToggle(content::ContentPage& page, bool withZoomView)
    : nowThis_(page), withZoomView_(withZoomView), paging_(page, kPagingNoKind) {}

// Each clip is optional and checked before use. Without the answer button, init stops before
// looking up the answer clip, which then keeps the visibility it has.
void AnswerToggle::init() {
  paging_.wire(this);
  if (withZoomView_) {
    magBtn_ = nowThis_.childByName("btn_mag");
    if (magBtn_) magBtn_->on(Event::kMouseDown, this, &AnswerToggle::showBig);
    bigMc_ = nowThis_.childAs<rt::MovieClip>("bigMc");
    if (bigMc_) {
      bigMc_->setVisible(false);
      closeBtn_ = bigMc_->childByName("closeBtn");
      if (closeBtn_) closeBtn_->on(Event::kMouseDown, this, &AnswerToggle::closeBig);
    }
  }
  ansBtn_ = nowThis_.childAs<rt::MovieClip>("btn_ans");
  if (!ansBtn_) return;
  ansBtn_->gotoAndStop(1);
  ansBtn_->setHandCursor(true);
  ansBtn_->on(Event::kMouseDown, this, &AnswerToggle::onAnsDown);
  ansBtn_->on(Event::kMouseOver, this, &AnswerToggle::onAnsOver);
  ansMc_ = nowThis_.childByName("ansMc");
  if (ansMc_) ansMc_->setVisible(false);
}

void AnswerToggle::onAnsOver(Event&) {
  // Frame 3 means the answer is showing, and hovering must not replace that look.
  if (ansBtn_->currentFrame() == 3) return;
  ansBtn_->gotoAndStop(2);
  ansBtn_->on(Event::kMouseOut, this, &AnswerToggle::onAnsOut);
}

void AnswerToggle::onAnsOut(Event&) {
  // Attached again at the next hover, so it listens for one departure at a time.
  ansBtn_->off(Event::kMouseOut, this, &AnswerToggle::onAnsOut);
  if (ansBtn_->currentFrame() != 3) ansBtn_->gotoAndStop(1);
}

void AnswerToggle::onAnsDown(Event&) {
  // The clip's visibility decides, not the frame. Without a clip, each press ends on frame 2.
  const bool shown = ansMc_ ? !ansMc_->visible() : false;
  if (ansMc_) ansMc_->setVisible(shown);
  ansBtn_->gotoAndStop(shown ? 3 : 2);
  // These pages name no symbol in their missing-sound line.
  if (!hasLibrarySound(nowThis_, "sound_ans")) {
    rt::log(missingSymbolLine("", MissingLine::Playback));
    return;
  }
  playLibrarySound(nowThis_, "sound_ans", MissingLine::Playback);
}

void AnswerToggle::showBig(Event&) {
  if (bigMc_) bigMc_->setVisible(true);
}

void AnswerToggle::closeBig(Event&) {
  if (bigMc_) bigMc_->setVisible(false);
}

void AnswerToggle::exit() {
  paging_.unwire(this);
  if (withZoomView_) {
    if (magBtn_) magBtn_->off(Event::kMouseDown, this, &AnswerToggle::showBig);
    if (bigMc_) bigMc_->setVisible(false);
    if (closeBtn_) closeBtn_->off(Event::kMouseDown, this, &AnswerToggle::closeBig);
    return;  // the answer button's handlers go with the page
  }
  if (ansBtn_) {
    ansBtn_->off(Event::kMouseDown, this, &AnswerToggle::onAnsDown);
    ansBtn_->off(Event::kMouseOver, this, &AnswerToggle::onAnsOver);
  }
}

}  // namespace lectern::exercises
