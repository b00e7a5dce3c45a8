#pragma once
// A sound as module code holds it: made from a library symbol (a new object each time), played
// any number of times, each play on a channel of its own. The decoded data is shared, never
// decoded again.
#include <memory>

#include "runtime/media/sound_channel.h"
#include "runtime/media/sound_transform.h"

namespace lectern::rt {

class Scope;
class SoundData;

class Sound {
 public:
  // `owner`: the scope of the module whose code plays it; ending it stops the channels.
  explicit Sound(std::shared_ptr<const SoundData> data, Scope* owner = nullptr);

  // Length in milliseconds.
  double length() const;

  // Plays from `startMs` on the current sound system. nullptr when no channel is free (logged),
  // when there is no sound system or the owner scope has ended, or when the sound is empty.
  std::shared_ptr<SoundChannel> play(double startMs = 0,
                                     const SoundTransform& transform = {}) const;

  const std::shared_ptr<const SoundData>& data() const { return data_; }
  Scope* owner() const { return owner_; }

 private:
  std::shared_ptr<const SoundData> data_;
  Scope* owner_;
};

}  // namespace lectern::rt
