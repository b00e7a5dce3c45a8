#pragma once
// MusicWithAni, the player of a music page (activity kind "MusicWithAni"): the clip `mc_music`
// carries the music on its timeline and `mc_ani` is the animation that plays with it. Both stand
// still until a press. The page's bar drives them: play, pause and stop (the action is the second
// piece of the button's name cut at "_"), the knob `btn_timeline` dragged along the fill
// `mc_timebar` (a press on the fill seeks), and the handle `btn_volline` over the bar
// `mc_volbar`, whose volume applies at the release.
//
// The animation follows the transport but is never sought: after a seek it runs on from its own
// frame, and at the end of the music it holds where it stands. Focus loss (through the pause
// list) holds the music only. The start volume is the shell's shared volume; the volume chosen
// here stays with the page. The debug log gets "pause" and "stop".
//
// Choices where the rules leave one:
// - A page without `mc_music`: the bar and the handle are set up, and every press and the focus
//   calls then do nothing (nothing is logged either).
// - A seek at or past the music's end lands on its last frame, whose end script puts the music
//   back on frame 1; the press's own play step then plays it from there.
// - A press on the volume bar outside 698 .. 755 keeps the volume it gives; the sound output
//   holds it to 0..1, and the bar shows frame 1 or its last frame.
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

class MusicWithAni : public content::ActivityController,
                     public content::Exits,
                     public content::PausesMusic {
 public:
  explicit MusicWithAni(content::ContentPage& page) : nowThis_(page) {}

  void init();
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
  void vollineHandler(rt::Event& e);
  void onVolBarDown(rt::Event& e);
  void changeVolume();
  void enterSwf();
  void detectSwf();
  void onMusicStop();
  void holdBoth();
  void playBoth();
  void endTracking();
  void endKnobDrag();
  void endHandleDrag();

  content::ContentPage& nowThis_;
  bool isPlay_ = false;
  std::shared_ptr<rt::MovieClip> music_;
  std::shared_ptr<rt::MovieClip> ani_;
  std::shared_ptr<rt::DisplayObject> play_, pause_, stop_, volline_;
  std::shared_ptr<rt::MovieClip> timeline_, timebar_, volbar_;
  placed_music::TimeBar bar_;
  int timeFrame_ = 1;
  int aniFrame_ = 0;
  rt::SoundTransform sndTr_;
  bool awaitingKnobRelease_ = false;
  bool awaitingHandleRelease_ = false;
};

}  // namespace lectern::players
