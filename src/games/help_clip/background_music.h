#pragma once
// The looping background music of a help-clip game (the record `soundAll`): the sound made
// last, its channel and the position kept when it was stopped. A game without music runs the
// same routines and makes no sound.
#include <memory>
#include <optional>

#include "runtime/media/sound.h"

namespace lectern::rt {
class Library;
class Scope;
class SoundChannel;
}  // namespace lectern::rt

namespace lectern::games {

class BackgroundMusic {
 public:
  static constexpr double kVolume = 0.1;

  // `library` and `owner` (the module's) stay valid for the music's life; `enabled` false for a
  // game without music.
  BackgroundMusic(bool enabled, const rt::Library* library, rt::Scope* owner)
      : enabled_(enabled), library_(library), owner_(owner) {}
  BackgroundMusic(const BackgroundMusic&) = delete;
  BackgroundMusic& operator=(const BackgroundMusic&) = delete;
  ~BackgroundMusic();

  // Restarts the music from the stored position (whole milliseconds), or from 0 when the
  // channel's completion calls it.
  void replay(bool byCompletion = false);
  // Stores the position (0 at the sound's end or without a sound) and stops the channel.
  void stop();
  // Takes the completion listener off the channel (where a channel exists).
  void forgetCompletion();

  const std::optional<double>& storedPosition() const { return position_; }
  const std::shared_ptr<rt::SoundChannel>& channel() const { return channel_; }

 private:
  bool enabled_;
  const rt::Library* library_;
  rt::Scope* owner_;
  std::optional<rt::Sound> sound_;
  std::shared_ptr<rt::SoundChannel> channel_;
  std::optional<double> position_;
  // Guards the completion listener against a music object that has gone.
  std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

}  // namespace lectern::games
