#pragma once
// The drawing board's two library sounds: the explanation `sound_explain`, played once, and the
// background music `sound_bgm`, looped from its start at every end. Both start together at
// set-up, the music only on a page whose library also holds the explanation. They pause with
// their positions kept and resume from there; an explanation that has ended stays ended.
#include <memory>
#include <optional>

#include "runtime/core/trackable.h"
#include "runtime/media/sound.h"

namespace lectern::rt {
class Library;
class Scope;
class SoundChannel;
}  // namespace lectern::rt

namespace lectern::drawing::board {

class BoardSounds : public rt::Trackable {
 public:
  // The sounds' plays belong to `owner` (the page's module scope).
  BoardSounds(std::shared_ptr<const rt::Library> library, rt::Scope* owner);
  ~BoardSounds() override;
  BoardSounds(const BoardSounds&) = delete;
  BoardSounds& operator=(const BoardSounds&) = delete;

  // Set-up: without `sound_explain` nothing plays (logged); otherwise the music, then the
  // explanation.
  void start();
  void stopMusic();
  void continueMusic();
  // Stops both and forgets their channels.
  void exit();

  const std::shared_ptr<rt::SoundChannel>& explainChannel() const { return explainCh_; }
  const std::shared_ptr<rt::SoundChannel>& bgmChannel() const { return bgmCh_; }

 private:
  void playBgm();
  void continueBgm();
  void playExplain();
  void endExplain();
  // Plays the music from `fromMs` and listens for its end.
  void playBgmFrom(double fromMs);
  void playExplainFrom(double fromMs);
  std::optional<rt::Sound> soundOf(const char* symbol, const char* missingTail);

  std::shared_ptr<const rt::Library> library_;
  rt::Scope* owner_;
  std::optional<rt::Sound> explainSound_;
  std::shared_ptr<rt::SoundChannel> explainCh_;
  double explainPos_ = 0;
  std::optional<rt::Sound> bgmSound_;
  std::shared_ptr<rt::SoundChannel> bgmCh_;
  double bgmPos_ = 0;
};

}  // namespace lectern::drawing::board
