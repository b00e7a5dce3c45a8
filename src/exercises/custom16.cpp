/*
 * Counts presses on hidden spots until all are found. init wires the fixed buttons once and leaves
 * the spots to initBtn, which clear runs again for a new round; isStart_ stays on across rounds,
 * so startPage is needed just once. onRightDown shows a spot, removes its handler and compares
 * count_ with itemCount_.
 */
#include "exercises/custom16.h"

#include "content/content_page.h"
#include "content/controller_registry.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/movie_clip.h"
#include "runtime/media/sound_channel.h"

namespace lectern::exercises {

LECTERN_ACTIVITY_CONTROLLER("Custom16", Custom16);

using rt::Event;

void Custom16::init() {
  paging_.wire(this);
  clearBtn_ = nowThis_.childByName("clearBtn");
  if (clearBtn_) clearBtn_->on(Event::kMouseDown, this, &Custom16::clear);
  mouseBtn_ = nowThis_.childByName("btn_mouse");
  if (mouseBtn_) mouseBtn_->on(Event::kMouseDown, this, &Custom16::startPage);
  hit1_ = nowThis_.childByName("hit1");
  hit2_ = nowThis_.childByName("hit2");
  for (const auto& wrong : {hit1_, hit2_}) {
    if (!wrong) continue;
    wrong->on(Event::kMouseDown, this, &Custom16::onWrongDown);
    wrong->setHandCursor(true);
  }
  initBtn();
}

void Custom16::initBtn() {
  // Both totals restart here, since the loop counts the spots anew; without that a second round
  // over three spots would aim at six.
  count_ = itemCount_ = 0;
  for (const auto& spot : scanClips(nowThis_, "a")) {
    spot->setHandCursor(true);
    spot->setAlpha(0);
    spot->gotoAndStop(1);
    spot->on(Event::kMouseDown, this, &Custom16::onRightDown);
    ++itemCount_;
  }
}

void Custom16::startPage(Event&) {
  isStart_ = true;
}

bool Custom16::playNamelessly(const char* sound, std::shared_ptr<rt::SoundChannel>* kept) {
  if (!hasLibrarySound(nowThis_, sound)) {
    rt::log(missingSymbolLine("", MissingLine::Playback));
    return false;
  }
  auto played = playLibrarySound(nowThis_, sound, MissingLine::Playback);
  // Kept on request only: the win sound is the one that clear has to stop.
  if (kept) *kept = played.channel;
  return true;
}

void Custom16::onRightDown(Event& e) {
  if (!isStart_) return;
  auto* spot = dynamic_cast<rt::MovieClip*>(e.currentTarget());
  if (!spot) return;
  spot->setAlpha(1);
  // The handler comes off at the find, so pressing the same spot again adds nothing to count_.
  spot->off(Event::kMouseDown, this, &Custom16::onRightDown);
  spot->gotoAndStop(2);
  if (!playNamelessly("sound_right")) return;  // a find without its sound is not counted
  // With three spots, the third counted find makes 3 == 3 and plays the win.
  if (++count_ == itemCount_) playNamelessly("sound_win", &winSch_);
}

void Custom16::onWrongDown(Event&) {
  if (isStart_) playNamelessly("sound_wrong");
}

void Custom16::clear(Event&) {
  if (winSch_) winSch_->stop();
  initBtn();
}

void Custom16::exit() {
  paging_.unwire(this);
  for (const auto& wrong : {hit1_, hit2_})
    if (wrong) wrong->off(Event::kMouseDown, this, &Custom16::onWrongDown);
  if (mouseBtn_) mouseBtn_->off(Event::kMouseDown, this, &Custom16::startPage);
  if (clearBtn_) clearBtn_->off(Event::kMouseDown, this, &Custom16::clear);
  for (const auto& spot : scanClips(nowThis_, "a"))
    spot->off(Event::kMouseDown, this, &Custom16::onRightDown);
}

}  // namespace lectern::exercises
