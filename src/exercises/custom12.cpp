/*
 * Changes two pictures in step with a playing clip. Scripts on two frames of bgm_ call bgmStep,
 * which sends kChangeView to the page; changeView1 hears it there and uses count_ to tell the
 * first reveal from the second.
 */
#include "exercises/custom12.h"

#include "content/content_page.h"
#include "content/controller_registry.h"
#include "runtime/display/event.h"
#include "runtime/display/movie_clip.h"

namespace lectern::exercises {

LECTERN_ACTIVITY_CONTROLLER("Custom12", Custom12);

using rt::Event;

void Custom12::init() {
  paging_.wire(this);
  bgm_ = nowThis_.childAs<rt::MovieClip>("bgm");
  mc1_ = nowThis_.childAs<rt::MovieClip>("mc1");
  mc2_ = nowThis_.childAs<rt::MovieClip>("mc2");
  if (bgm_) bgm_->gotoAndPlay(2);
  for (const auto& mc : {mc1_, mc2_}) {
    if (!mc) continue;
    mc->gotoAndStop(1);
    mc->setVisible(true);
  }
  nowThis_.on(kChangeView, this, &Custom12::changeView1);
  count_ = 1;
  if (bgm_) {
    bgm_->addFrameScript(
        kFirstReveal, [this] { bgmStep(); }, this);
    bgm_->addFrameScript(
        kSecondReveal, [this] { bgmStep(); }, this);
  }
}

void Custom12::bgmStep() {
  nowThis_.dispatchEvent(kChangeView);
}

void Custom12::changeView1(Event&) {
  if (count_ == 1) {
    if (mc1_) mc1_->gotoAndStop(2);
    if (mc2_) mc2_->setVisible(false);
    // Frame 278 finds count_ at 1 and moves it to 2, so frame 354 takes the branch below.
    count_ = 2;
    return;
  }
  if (mc1_) mc1_->setVisible(false);
  if (mc2_) {
    mc2_->setVisible(true);
    mc2_->gotoAndStop(2);
  }
}

void Custom12::stopMusic() {
  if (bgm_) bgm_->stop();
}

void Custom12::continueMusic() {
  // On the last frame the music is over, and play() would wrap round to the start.
  if (bgm_ && bgm_->currentFrame() != bgm_->totalFrames()) bgm_->play();
}

void Custom12::exit() {
  paging_.unwire(this);
}

}  // namespace lectern::exercises
