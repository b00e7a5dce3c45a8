/*
 * Counts a clip's passes in its frame event and ends the watch at the last pass, by destroy() or
 * with the watcher's own destruction, whichever comes first.
 */
#include "games/level/mc.h"

#include "runtime/display/event.h"
#include "runtime/display/movie_clip.h"

namespace lectern::games {

Mc::Mc(std::shared_ptr<rt::MovieClip> clip, int loop, Callback callback)
    : mc_(std::move(clip)), cb_(std::move(callback)), loop_(loop) {
  if (!mc_) return;
  mc_->on(rt::Event::kEnterFrame, this, &Mc::onFrame);
  watching_ = true;
}

Mc::~Mc() {
  unwatch();
}

void Mc::unwatch() {
  if (mc_ && watching_) mc_->off(rt::Event::kEnterFrame, this, &Mc::onFrame);
  watching_ = false;
}

void Mc::onFrame() {
  if (!mc_ || !watching_) return;
  if (mc_->currentFrame() != mc_->totalFrames()) return;
  // With loop 2, the first last frame makes the count 1 and the clip plays on; the second makes it
  // 2 and ends the watch.
  if (++currLoop_ < loop_) return;
  mc_->stop();
  unwatch();
  // The callback may destroy this watcher's clip; keep what it needs on the stack.
  Callback cb = cb_;
  if (cb) cb(*this);
}

void Mc::destroy() {
  if (!mc_) return;
  mc_->stop();
  unwatch();
  if (rt::Container* holder = mc_->parent()) holder->removeChild(mc_.get());
  mc_.reset();
  cb_ = nullptr;
}

}  // namespace lectern::games
