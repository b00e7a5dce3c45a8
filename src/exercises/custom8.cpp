/*
 * Starts a feedback sound on a button press and holds its channel, so that both a pause and
 * leaving the page can cut it short.
 */
#include "exercises/custom8.h"

#include "content/content_page.h"
#include "content/controller_registry.h"
#include "runtime/display/event.h"

namespace lectern::exercises {

LECTERN_ACTIVITY_CONTROLLER("Custom8", Custom8);

using rt::Event;

void Custom8::init() {
  goodBtn_ = nowThis_.childByName("goodBtn");
  if (goodBtn_) goodBtn_->on(Event::kMouseDown, this, &Custom8::goodSnd);
}

void Custom8::goodSnd(Event&) {
  goodCh_.play(nowThis_, "sound_good", MissingLine::Attach);
}

void Custom8::stopMusic() {
  goodCh_.stop();
  stopAllSounds();
}

void Custom8::exit() {
  goodCh_.stop();
  // Detached with the same event, object and method that init attached.
  if (goodBtn_) goodBtn_->off(Event::kMouseDown, this, &Custom8::goodSnd);
}

}  // namespace lectern::exercises
