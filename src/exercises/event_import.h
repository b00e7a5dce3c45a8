#pragma once
// EventImport (activity kind "EventImport"): a story page whose library sound `sound_story`
// loops for as long as the page is shown, the first pass starting 1 ms in and every later one
// at the start. On the pause list: focus loss keeps the position and stops the pass; focus
// return plays on from there, and the loop goes on after that pass.
#include <memory>
#include <optional>

#include "content/activity_controller.h"
#include "runtime/media/sound.h"

namespace lectern::rt {
class SoundChannel;
}

namespace lectern::content {
class ContentPage;
}

namespace lectern::exercises {

class EventImport : public content::ActivityController,
                    public content::Exits,
                    public content::PausesMusic {
 public:
  // Where the first pass starts, in milliseconds.
  static constexpr double kFirstPassMs = 1;

  explicit EventImport(content::ContentPage& page) : nowThis_(page) {}
  ~EventImport() override;

  void init();
  void exit() override;
  void stopMusic() override;
  void continueMusic() override;

  const std::shared_ptr<rt::SoundChannel>& channel() const { return sc_; }
  double keptPosition() const { return pos_; }

 private:
  void playFrom(double ms);
  void repeatMusic();
  void stopListening();

  content::ContentPage& nowThis_;
  std::optional<rt::Sound> sound_;
  std::shared_ptr<rt::SoundChannel> sc_;
  double pos_ = 0;
};

}  // namespace lectern::exercises
