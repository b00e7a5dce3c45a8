/*
 * Loops one library sound by replaying it from its own completion listener, and keeps the stop
 * position so that a later replay can go on from there.
 */
#include "games/help_clip/background_music.h"

#include <cmath>
#include <string>

#include "runtime/core/log.h"
#include "runtime/media/sound_channel.h"
#include "runtime/module/library.h"

namespace lectern::games {

namespace {
constexpr const char* kSymbol = "BgSound";
}

BackgroundMusic::~BackgroundMusic() {
  forgetCompletion();
}

void BackgroundMusic::replay(bool byCompletion) {
  if (sound_) stop();
  // Must follow stop, which writes position_ itself; a finished sound starts over from 0.
  if (byCompletion) position_ = 0;
  // A stored 1234.7 starts at 1234; nothing stored starts at 0.
  const double start = position_ ? std::trunc(*position_) : 0;
  if (!enabled_) return;
  if (!library_ || !library_->has(kSymbol, rt::SymbolKind::Sound)) {
    rt::log(std::string("Error : 元件庫沒有 ") + kSymbol + " 元件,取消播放。");
    return;
  }
  auto data = library_->sound(kSymbol);
  if (!data) return;  // a program without a sound decoder stays silent
  sound_.emplace(std::move(data), owner_);
  rt::SoundTransform transform;
  transform.volume = kVolume;
  channel_ = sound_->play(start, transform);
  if (!channel_) return;
  // The listener holds a weak token, since the channel may outlive this object.
  std::weak_ptr<char> alive = life_;
  channel_->onComplete([this, alive] {
    if (!alive.expired()) replay(true);
  });
}

void BackgroundMusic::stop() {
  if (!position_) position_ = 0;
  // A position at the very end is stored as 0, or the next replay would start with nothing left to
  // play.
  if (sound_ && channel_)
    position_ = channel_->position() == sound_->length() ? 0 : channel_->position();
  else
    position_ = 0;
  if (channel_) {
    // Detached first, so stopping cannot start the music again.
    channel_->onComplete(nullptr);
    channel_->stop();
  }
}

void BackgroundMusic::forgetCompletion() {
  if (channel_) channel_->onComplete(nullptr);
}

}  // namespace lectern::games
