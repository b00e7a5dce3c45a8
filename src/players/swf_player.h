#pragma once
// SwfPlayer, the activity controller of a content page whose kind is "loadSwf": it loads an
// animation movie from its file's bytes into the page's holder `mc_ani`, fitted to the box the
// holder is placed in, and drives the page control bar (the page's own and the full-screen copy
// `maxBar`) by the movie's frames. On top of the bar: sections of the movie stepped with two
// buttons, instrument buttons that play library sounds, a choice between two movies, a spoken
// explanation played once at start. It follows the application's focus itself and writes its
// volume back to the shell when it ends.
//
// The page module's option "swfKind" picks the kind (swf_kind.h). A page that lacks a required
// control of the bar gets one log line naming them and no player.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/activity_controller.h"
#include "players/bar_rules.h"
#include "players/player_bars.h"
#include "players/swf_kind.h"
#include "players/volume_pop_up.h"
#include "runtime/core/loop.h"
#include "runtime/media/sound.h"
#include "runtime/module/loader.h"

namespace lectern::content {
class ContentPage;
}

namespace lectern::rt {
class Stage;
}

namespace lectern::players {

class SwfPlayer : public content::ActivityController, public content::Exits {
 public:
  explicit SwfPlayer(content::ContentPage& page);
  ~SwfPlayer() override;

  void init(const std::filesystem::path& file1,
            const std::optional<std::filesystem::path>& file2 = std::nullopt, bool play = false);
  void exit() override;

  // Registrations made on the player's behalf belong to the page's module.
  std::shared_ptr<rt::Scope> listenerScope() const override;

  // --- State, for tests and for what the page shows ---
  SwfKind kind() const { return kind_; }
  bool isPlay() const { return isPlay_; }
  double volume() const { return sndTr_.volume; }
  const std::shared_ptr<rt::MovieClip>& movie() const { return nowSwf_; }
  const KnobRange& pageRange() const { return bars_.pageRange; }
  const KnobRange& maxBarRange() const { return bars_.fullRange; }
  bool haveSection() const { return haveSection_; }
  int sectionIndex() const { return nowIndex_; }
  bool maximised() const { return bars_.maxBar && bars_.maxBar->visible(); }
  bool hidePending() const { return bars_.hidePending(); }
  bool explanationPlaying() const { return isExPlay_; }
  bool ready() const { return ready_; }

 private:
  // Set-up and loading (swf_player.cpp).
  bool findControls();
  void setUpBar();
  void load(const std::filesystem::path& file);
  void onComplete(rt::Event& e);
  void onError(rt::Event& e);
  void readSections();
  void dropLoader();

  // Transport and the per-frame update (swf_transport.cpp).
  void btnHandler(rt::Event& e);
  void enterSwf();
  void leaveSwf();
  void detectSwf();
  void stopSwf();
  double playedFraction() const;
  bool atEnd() const;
  int startFrame() const;

  // The timeline: knob drag, time-bar press, seek (swf_timeline.cpp).
  void timelineHandler(rt::Event& e);
  void timelineMaxHandler(rt::Event& e);
  void knobPress(BarControls& bar, bool fullScreen);
  void knobRelease(rt::Event& e);
  void onTimebarDown(rt::Event& e);
  void onTimebarMaxDown(rt::Event& e);
  void timebarPress(BarControls& bar, bool fullScreen);
  void changeProgess(double x);
  void changeMaxProgess(double x);
  void seek(double fraction);
  void markChosen();

  // The volume the pop-up sets, applied (swf_volume.cpp).
  VolumePopUp::Hooks volumeHooks();
  void applyVolume();

  // Maximise, restore and the auto-hide delay (swf_view.cpp).
  void onMax(rt::Event& e);
  void maximise();
  void restore();
  void armHide();
  void hideMaxBar();
  void onMaxDown(rt::Event& e);

  // Sections, instruments, the two-file selector, the explanation and focus (swf_extras.cpp).
  void setSectionBtn();
  void onSectionOver(rt::Event& e);
  void onSectionChange(rt::Event& e);
  void showSectionButtons(const rt::DisplayObject* pressed);
  void initMusicalInstruments(bool on = true);
  void MusicHandler(rt::Event& e);
  void setUpSelector();
  void switchSwf(rt::Event& e);
  void findExplain();
  void playExplain(double fromMs);
  void onExplainEnd();
  void handleDeactivate();
  void handleActivate();

  rt::Stage* stage() const;

  content::ContentPage& nowThis_;
  SwfKind kind_ = SwfKind::Sectioned;
  bool ready_ = false;  // the page carries every required control

  // The bars and the page's other controls.
  PlayerBars bars_;
  std::shared_ptr<rt::DisplayObject> maxBg_;
  std::vector<std::shared_ptr<rt::MovieClip>> instruments_;

  // Bar state.
  double timeFrame_ = 1;  // TIME_FRAME
  bool isPlay_ = false;
  bool tracking_ = false;
  rt::SoundTransform sndTr_;
  VolumePopUp volumePopUp_;
  bool dragFromMaxBar_ = false;  // the knob held is maxBar's
  double oriW_ = 0, oriH_ = 0, oriX_ = 0, oriY_ = 0;
  int oriIndex_ = 0;
  double oriXpa_ = 1, oriYpa_ = 1;
  double maxXpa_ = 1, maxYpa_ = 1;
  std::shared_ptr<rt::MovieClip> nowAni_;
  std::filesystem::path targetFile1_;
  std::optional<std::filesystem::path> targetFile2_;

  // The movie.
  std::shared_ptr<rt::Loader> loader_;
  std::shared_ptr<rt::MovieClip> nowSwf_;
  bool firstShown_ = false;  // a movie has completed its load
  int aniFrame_ = 0;
  double aniWidth_ = 0, aniHieght_ = 0;
  std::vector<int> startAry_, endAry_;
  bool haveSection_ = false;
  int nowIndex_ = 0;
  bool sectionButtonsWired_ = false;

  // The explanation.
  std::optional<rt::Sound> sound_;
  std::shared_ptr<rt::SoundChannel> explainCh_;
  bool isExPlay_ = false;
  double exPos_ = 0;

  std::weak_ptr<rt::DisplayObject> watchedStage_;
};

}  // namespace lectern::players
