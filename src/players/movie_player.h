#pragma once
// MoviePlayer, the activity controller of a content page whose kind is "loadVideo": it plays a
// video file from the book's video folder through a local video stream shown in a video view
// inside the page's holder `mc_ani`, or one of two files picked with the selector `btn_one` /
// `btn_two`, and drives the page control bar (the page's own and the full-screen copy
// `maxBar`) by the stream's time in seconds. It plays a spoken explanation once at start,
// follows the application's focus itself and writes its volume back to the shell when it ends.
//
// The page module's option "videoKind" picks the kind (video_kind.h). A page that lacks a
// required control gets one log line naming them and no player.
//
// Where the rules leave a choice: a seek before any duration is known goes to the start; a
// time-bar press beyond the bar's ends seeks to where the stream holds it (0 s or the end); a
// selector press hides the cover and starts the tracking, so a file chosen after a stop or the
// end plays in view with a moving bar; a start that plays at once and a selector press count
// as the file opened anew, so pause and play then resume; play after the end plays again the
// file just watched and marks its selector button chosen; on a selector page whose load item
// names one file, `btn_two` plays nothing; a press on the video brings the hidden full-screen
// bar back whenever the view is maximised, wherever the holder was placed.
//
// Each file keeps its own duration: opening another file forgets the one held. A file that
// does not play (missing, not a video, pictures that do not decode) logs one line naming it and
// why; the player then stands as after a stop, its view empty under the cover, and the
// selector does not mark that file as chosen.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "content/activity_controller.h"
#include "players/bar_rules.h"
#include "players/player_bars.h"
#include "players/video_kind.h"
#include "players/volume_pop_up.h"
#include "runtime/core/loop.h"
#include "runtime/media/sound.h"
#include "runtime/media/video_stream.h"
#include "runtime/media/video_view.h"

namespace lectern::content {
class ContentPage;
}

namespace lectern::rt {
class Stage;
class SoundChannel;
}  // namespace lectern::rt

namespace lectern::players {

class MoviePlayer : public content::ActivityController, public content::Exits {
 public:
  static constexpr double kHideDelayMs = PlayerBars::kHideDelayMs;

  explicit MoviePlayer(content::ContentPage& page);
  ~MoviePlayer() override;

  void init(const std::filesystem::path& file1,
            const std::optional<std::filesystem::path>& file2 = std::nullopt, bool play = false);
  void exit() override;

  // Registrations made on the player's behalf belong to the page's module.
  std::shared_ptr<rt::Scope> listenerScope() const override;

  // --- State, for tests and for what the page shows ---
  bool ready() const { return ready_; }
  VideoKind kind() const { return kind_; }
  bool isPlay() const { return isPlay_; }
  bool onPlay() const { return onPlay_; }
  // The held duration in seconds (NaN while the full kind has none).
  double totalTime() const { return totalTime_; }
  double volume() const { return nowVol_; }
  bool tracking() const { return tracking_; }
  const KnobRange& pageRange() const { return bars_.pageRange; }
  const KnobRange& maxBarRange() const { return bars_.fullRange; }
  const std::shared_ptr<rt::VideoStream>& stream() const { return stream_; }
  const std::shared_ptr<rt::VideoView>& video() const { return video_; }
  bool maximised() const { return isMax_; }
  bool maxBarShown() const { return bars_.maxBar && bars_.maxBar->visible(); }
  bool hidePending() const { return bars_.hidePending(); }
  bool explanationPlaying() const { return isExPlay_; }
  // The file the stream was last asked to play.
  const std::filesystem::path& playing() const { return playing_; }

 private:
  // Set-up, the stream and the end (movie_player.cpp).
  bool findControls();
  void setUpBar();
  void setUpSelector();
  void openStream();
  void playFile(int which);  // 1: the first file, 2: the second
  void restart();
  int chosenFile() const;
  const std::filesystem::path& fileOf(int which) const;
  void statusHandler(rt::Event& e);
  void fileFailed(const std::string& why);
  void metadataHandler(rt::Event& e);
  void flvFinish();
  bool musicBook() const;

  // Transport, the per-frame tracking and the selector (movie_player_transport.cpp).
  void btnHandler(rt::Event& e);
  void playPress();
  void stopPress();
  void switchSwf(rt::Event& e);
  void startTracking();
  void stopTracking();
  void updataTimeLine();
  double playedFraction() const;
  void showCover(bool on);

  // The timeline: knob drag and time-bar press (movie_player_timeline.cpp).
  void timelineHandler(rt::Event& e);
  void timelineMaxHandler(rt::Event& e);
  void knobPress(bool fullScreen);
  void knobRelease(rt::Event& e);
  void onTimebarDown(rt::Event& e);
  void onTimebarMaxDown(rt::Event& e);
  void timebarPress(bool fullScreen);
  double seekSeconds(double fraction) const;
  void markChosen();

  // The volume the pop-up sets, applied (movie_player_volume.cpp).
  VolumePopUp::Hooks volumeHooks();
  void applyVolume();

  // Maximise, restore and the hide delay (movie_player_view.cpp).
  void onMax(rt::Event& e);
  void maximise();
  void restore();
  void armHide();
  void hideMaxBar();
  void onMaxDown(rt::Event& e);
  void watchTaps(bool on);

  // The explanation and the application's focus (movie_player.cpp).
  void findExplain();
  void playExplain(double fromMs);
  void onExplainEnd();
  void handleDeactivate();
  void handleActivate();

  rt::Stage* stage() const;
  bool fullKind() const { return kind_ == VideoKind::Full; }

  content::ContentPage& nowThis_;
  VideoKind kind_ = VideoKind::Full;
  bool ready_ = false;  // the page carries every required control

  // The bars and the page's other controls.
  PlayerBars bars_;
  std::shared_ptr<rt::DisplayObject> block_;  // mc_block, full kind only
  std::shared_ptr<rt::DisplayObject> maxBg_;  // full kind only

  // Bar state.
  double fillFrames_ = 30;
  bool isPlay_ = false;
  bool onPlay_ = false;
  bool tracking_ = false;
  double nowVol_ = 1;
  VolumePopUp volumePopUp_;
  bool dragFromMaxBar_ = false;  // the knob held is maxBar's
  bool dragging_ = false;
  double oriX_ = 0, oriY_ = 0;
  int oriIndex_ = 0;
  double oriXpa_ = 1, oriYpa_ = 1;
  double maxXpa_ = 1, maxYpa_ = 1;
  bool isMax_ = false;
  std::shared_ptr<rt::MovieClip> nowAni_;
  std::filesystem::path targetFile1_;
  std::optional<std::filesystem::path> targetFile2_;

  // The video.
  std::shared_ptr<rt::VideoStream> stream_;
  std::shared_ptr<rt::VideoView> video_;
  std::filesystem::path playing_;
  int nowFile_ = 1;  // the file the stream was last asked to play
  double totalTime_ = 0;

  // The explanation.
  std::optional<rt::Sound> sound_;
  std::shared_ptr<rt::SoundChannel> explainCh_;
  bool isExPlay_ = false;
  double exPos_ = 0;

  std::weak_ptr<rt::DisplayObject> watchedStage_;
};

}  // namespace lectern::players
