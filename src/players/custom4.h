#pragma once
// Custom4, the player of a music clip placed on the page (activity kind "custom4"): the clip
// `mc_music` carries the music on its timeline and starts at once. The page's bar drives it:
// play, pause and stop, the knob `btn_timeline` dragged along the fill `mc_timebar` (a press on
// the fill seeks), and the pop-up volume `btn_volume`. Its volume is its own, full at every
// opening, and applies to the music clip only; the shared volume is neither read nor written.
// Nothing is logged.
//
// On the pause list: focus loss holds the music while it plays and focus return plays it on.
#include <memory>
#include <string>

#include "content/activity_controller.h"
#include "players/placed_music_rules.h"
#include "runtime/media/sound_transform.h"

namespace lectern::rt {
class DisplayObject;
class Event;
class MovieClip;
}  // namespace lectern::rt

namespace lectern::content {
class ContentPage;
}

namespace lectern::players {

class Custom4 : public content::ActivityController,
                public content::Exits,
                public content::PausesMusic {
 public:
  explicit Custom4(content::ContentPage& page) : nowThis_(page) {}

  // `path` is the page's load item; the player does not use it.
  void init(const std::string& path);
  void stopMusic() override;
  void continueMusic() override;
  void exit() override;

  bool isPlay() const { return isPlay_; }
  const placed_music::TimeBar& timeBar() const { return bar_; }
  double volume() const { return sndTr_.volume; }

 private:
  void btnHandler(rt::Event& e);
  void timelineHandler(rt::Event& e);
  void onTimebarDown(rt::Event& e);
  void changeProgess(double x);
  void enterSwf();
  void detectSwf();
  void onMusicStop();
  void onVolumeBtnDown(rt::Event& e);
  void onBtnDown(rt::Event& e);
  void onMove(rt::Event& e);
  void onBtnUp(rt::Event& e);
  void onBarDown(rt::Event& e);
  void changeVolume(double stageY);
  void closePopUp();
  void holdMusic();
  void playMusic();

  content::ContentPage& nowThis_;
  bool isPlay_ = false;
  std::shared_ptr<rt::MovieClip> music_;
  std::shared_ptr<rt::DisplayObject> play_, pause_, stop_, vol_;
  std::shared_ptr<rt::MovieClip> timeline_, timebar_, volume_;
  placed_music::TimeBar bar_;
  int timeFrame_ = 1;
  int aniFrame_ = 1;
  std::shared_ptr<rt::DisplayObject> volSlider_, slideBar_;
  bool isVolSlide_ = false;
  bool awaitingRelease_ = false;
  rt::SoundTransform sndTr_;
};

}  // namespace lectern::players
