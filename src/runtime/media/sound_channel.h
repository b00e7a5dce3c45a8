#pragma once
// One play of a sound. A channel is made by Sound::play (or SoundSystem::play) and stays valid
// for as long as anyone holds it; the sound system holds it too while it plays, so a sound goes
// on when its channel is dropped.
//
// Position: milliseconds into the sound, from the loop's clock. It runs while the channel plays,
// is frozen by stop(), and equals the sound's length once the sound has played to its end. A
// channel of queued sound (SoundSystem::playQueue) has no sound() and no end of its own.
//
// Completion: one listener, set with onComplete(). It runs once, on a loop turn of its own, when
// the sound plays to its natural end; never after stop(), stop-all or the end of the owner scope.
#include <cstdint>
#include <functional>
#include <memory>

#include "runtime/core/loop.h"
#include "runtime/core/scope.h"
#include "runtime/media/sound_transform.h"

namespace lectern::rt {

class SoundData;
class SoundSystem;

class SoundChannel : public std::enable_shared_from_this<SoundChannel> {
 public:
  enum class State { Playing, Stopped, Ended };

  double position() const;
  State state() const { return state_; }
  bool playing() const { return state_ == State::Playing; }

  // Stops the sound where it is. No completion follows. Stopping again, or after the end, is a
  // no-op.
  void stop();

  const SoundTransform& transform() const { return transform_; }
  // Takes effect at once on a playing channel.
  void setTransform(const SoundTransform& t);

  // Replaces the completion listener; an empty function removes it.
  void onComplete(std::function<void()> listener) { onComplete_ = std::move(listener); }

  const std::shared_ptr<const SoundData>& sound() const { return sound_; }

  // Only SoundSystem makes channels.
  struct Key {
   private:
    friend class SoundSystem;
    Key() = default;
  };
  SoundChannel(Key, SoundSystem& system, std::shared_ptr<const SoundData> sound, int voice,
               double startMs, const SoundTransform& t);

 private:
  friend class SoundSystem;
  void finish();   // natural end
  void release();  // leaves the system: voice, task, scope

  SoundSystem* system_;  // null once the channel no longer plays
  std::shared_ptr<const SoundData> sound_;
  int voice_;
  double offsetMs_;   // position when play began
  double startedAt_;  // loop time when play began
  double frozenMs_ = 0;
  State state_ = State::Playing;
  SoundTransform transform_;
  std::function<void()> onComplete_;
  TaskId endTask_ = 0;
  Scope* owner_ = nullptr;
  Scope::Token ownerToken_ = 0;
};

}  // namespace lectern::rt
