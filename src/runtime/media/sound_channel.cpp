/*
 * Follows one play by the loop's clock, without asking the mixer. A channel leaves Playing once,
 * through stop() or finish(), and both use release() to detach it from the system, its scope and
 * its end task. After that system_ is null and position() uses stored values.
 */
#include "runtime/media/sound_channel.h"

#include <algorithm>

#include "runtime/media/sound_data.h"
#include "runtime/media/sound_system.h"

namespace lectern::rt {

SoundChannel::SoundChannel(Key, SoundSystem& system, std::shared_ptr<const SoundData> sound,
                           int voice, double startMs, const SoundTransform& t)
    : system_(&system),
      sound_(std::move(sound)),
      voice_(voice),
      offsetMs_(startMs),
      startedAt_(system.loop().now()),
      transform_(t) {}

double SoundChannel::position() const {
  switch (state_) {
    case State::Playing: {
      const double ms = offsetMs_ + (system_->loop().now() - startedAt_);
      return sound_ ? std::min(ms, sound_->lengthMs()) : ms;
    }
    case State::Stopped:
      return frozenMs_;
    case State::Ended:
      return sound_ ? sound_->lengthMs() : frozenMs_;
  }
  return 0;
}

void SoundChannel::stop() {
  if (state_ != State::Playing) return;
  auto self = shared_from_this();  // the system may hold the last reference
  // Must come before the state change and release(), as position() needs the Playing state and
  // system_ to read the clock.
  frozenMs_ = position();
  state_ = State::Stopped;
  onComplete_ = nullptr;  // never called now; let its captures go
  release();
}

void SoundChannel::setTransform(const SoundTransform& t) {
  transform_ = t;
  if (state_ == State::Playing) system_->setVoiceGain(voice_, t.gains());
}

void SoundChannel::finish() {
  if (state_ != State::Playing) return;
  auto self = shared_from_this();
  state_ = State::Ended;
  // Zero keeps release() from cancelling the task that is running.
  endTask_ = 0;  // this very task
  release();
  // Taken out first, so the listener runs once and may set another without destroying itself
  // mid-call.
  auto listener = std::move(onComplete_);
  onComplete_ = nullptr;
  if (listener) listener();
}

void SoundChannel::release() {
  SoundSystem* system = system_;
  system_ = nullptr;
  if (endTask_) system->loop().cancel(endTask_);
  endTask_ = 0;
  if (owner_) owner_->forget(ownerToken_);
  owner_ = nullptr;
  // This may drop the last outside reference; the caller's self keeps voice_ readable below.
  system->channels_[static_cast<std::size_t>(voice_)].reset();
  system->releaseVoice(voice_);
}

}  // namespace lectern::rt
