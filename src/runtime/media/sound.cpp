/*
 * Pairs shared sound data with an owner scope and hands both to the current sound system on
 * play(); without data the length is 0.
 */
#include "runtime/media/sound.h"

#include "runtime/media/sound_data.h"
#include "runtime/media/sound_system.h"

namespace lectern::rt {

Sound::Sound(std::shared_ptr<const SoundData> data, Scope* owner)
    : data_(std::move(data)), owner_(owner) {}

double Sound::length() const {
  return data_ ? data_->lengthMs() : 0;
}

std::shared_ptr<SoundChannel> Sound::play(double startMs, const SoundTransform& transform) const {
  if (!SoundSystem::hasCurrent()) return nullptr;
  return SoundSystem::current().play(data_, startMs, transform, owner_);
}

}  // namespace lectern::rt
