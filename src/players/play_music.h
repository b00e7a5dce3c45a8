#pragma once
// PlayMusic, the controller of a sound-button page (activity kind "playMusic"): every direct
// child of the page named "music" + suffix plays the library sound "sound_" + suffix when it is
// pressed, one at a time. A press cuts off the sound started last (also when it is the same
// one) and starts its own from the beginning, at full volume; the shared volume is not used.
//
// On the pause list: focus loss keeps the position of the sound started last and stops every
// sound; focus return resumes only that sound, from there. exit() stops it.
#include <memory>
#include <optional>

#include "content/activity_controller.h"
#include "runtime/media/sound.h"

namespace lectern::rt {
class Event;
class SoundChannel;
}  // namespace lectern::rt

namespace lectern::content {
class ContentPage;
}

namespace lectern::players {

class PlayMusic : public content::ActivityController,
                  public content::Exits,
                  public content::PausesMusic {
 public:
  explicit PlayMusic(content::ContentPage& page) : nowThis_(page) {}

  // Wires the sound buttons among the page's children of this moment.
  void init();
  void stopMusic() override;
  void continueMusic() override;
  void exit() override;

  // The channel of the sound started last (null before the first successful press), and the
  // position kept at the last focus loss, in milliseconds.
  const std::shared_ptr<rt::SoundChannel>& currentChannel() const { return soundCh_; }
  double pausedPosition() const { return soundPos_; }

 private:
  void playSound(rt::Event& e);
  void onOver(rt::Event& e);

  content::ContentPage& nowThis_;
  std::shared_ptr<rt::SoundChannel> soundCh_;
  std::optional<rt::Sound> sound_;
  double soundPos_ = 0;
};

}  // namespace lectern::players
