#pragma once
// PhotoViewer, the photo gallery of a content page (activity kind "PhotoViewer"). The page's
// clip `photoFrame` holds one photo a frame; `btn_left` and `btn_right` step through them with
// no wrap-around. Every shown photo restarts its top-most clip at frame 2 and starts its own
// media: the narration `mc_vocal`, the page's one media file as a video in a top-most
// `mc_movie` or as a movie in a top-most `mc_ani`. The page may carry the explanation sound or
// one sound per photo (`btn_Sound`, auto mode `autoText`, stop-on-turn `TurnStopText`), an
// overlay animation (`btn_ani` over the page's `mc_ani`, with its gallery music `bgm2`) and the
// background music `bgm`. The edition comes from the module's "photoEdition" option.
//
// On the pause list: focus loss pauses what it plays, keeping positions; focus return resumes.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/activity_controller.h"
#include "photo/photo_edition.h"

namespace lectern::rt {
class DisplayObject;
class Event;
class Loader;
class MovieClip;
class Sound;
class SoundChannel;
class VideoStream;
class VideoView;
}  // namespace lectern::rt

namespace lectern::content {
class ContentPage;
}

namespace lectern::photo {

class PhotoViewer : public content::ActivityController,
                    public content::Exits,
                    public content::PausesMusic {
 public:
  explicit PhotoViewer(content::ContentPage& page);
  ~PhotoViewer() override;

  void init(const std::filesystem::path& file);
  void stopMusic() override;
  void continueMusic() override;
  void exit() override;

  Edition edition() const { return edition_; }
  int nowFrame() const { return nowFrame_; }
  int maxFrame() const { return maxFrame_; }
  bool galleryShown() const { return nowType_; }
  rt::MovieClip* currentClip() const { return tmpObj_.get(); }
  bool vocalPlaying() const { return vocalPlay_; }
  bool videoPlaying() const { return isPlay_; }
  const std::shared_ptr<rt::VideoStream>& stream() const { return stream_; }
  const std::shared_ptr<rt::VideoView>& video() const { return video_; }
  const std::shared_ptr<rt::Loader>& movieLoader() const { return loader_; }
  rt::MovieClip* movie() const { return nowSwf_.get(); }
  bool explainPlaying() const { return isExPlay_; }
  bool photoSoundPlaying() const { return isImgPlay_; }
  const std::shared_ptr<rt::SoundChannel>& explainChannel() const { return explainCh_; }
  const std::shared_ptr<rt::SoundChannel>& photoChannel() const { return imageCh_; }
  const std::shared_ptr<rt::SoundChannel>& buttonChannel() const { return sc_; }
  bool isAuto() const { return isAuto_; }
  bool needStop() const { return needStop_; }
  bool overlayRunning() const { return aniPlay_; }
  // How many photo slots hold a sound.
  int photoSoundCount() const;

 private:
  // Gallery.
  void btnHandler(rt::Event& e);
  void onOut(rt::Event& e);
  void turn(bool forward);
  void leavePhoto();
  void judgeBtn();
  void judgeMovie();
  // The clips of the shown photo, top first.
  std::vector<std::shared_ptr<rt::MovieClip>> photoClips() const;
  void wireButton(rt::MovieClip& button);

  // Per-photo media.
  void findVocal();
  void endVocal();
  void judgeVideo();
  void loadVideo(rt::MovieClip& placeholder);
  void statusHandler(rt::Event& e);
  void flvFinish();
  void metadataHandler(rt::Event& e);
  void dropStream();
  void loadSwf(rt::MovieClip& placeholder);
  void onError(rt::Event& e);
  void onComplete(rt::Event& e);

  // Sounds, overlay and music.
  void readSoundSettings();
  void findExplain();
  void onExplainEnd();
  void loadImageSound();
  void onImageEnd();
  void playPhotoSound();
  void autoPlaySound();
  void setUpOverlay();
  void switchAni();
  void overAniEnd();
  void setUpBgm();
  void continueBgm();
  void continueBgm2();
  void onHandler();
  // A library sound, or null with the missing-symbol line.
  std::shared_ptr<rt::Sound> librarySound(const std::string& linkage) const;
  std::shared_ptr<rt::SoundChannel> playFollowed(const rt::Sound& sound, double fromMs,
                                                 void (PhotoViewer::*onEnd)());
  bool pageHas(const char* name) const;
  bool autoStepActs() const;

  content::ContentPage& nowThis_;
  Edition edition_ = Edition::Full;
  EditionRules rules_;
  std::shared_ptr<rt::MovieClip> photoFrame_;
  std::shared_ptr<rt::MovieClip> btnLeft_, btnRight_, btnSound_, btnAni_, pageAni_, bgm_, bgm2_;
  std::filesystem::path targetFile_;
  int nowFrame_ = 1;
  int maxFrame_ = 0;
  bool nowType_ = true;
  std::shared_ptr<rt::MovieClip> tmpObj_;

  std::shared_ptr<rt::MovieClip> nowVocal_;
  bool vocalPlay_ = false;
  std::shared_ptr<rt::VideoView> video_;
  std::shared_ptr<rt::VideoStream> stream_;
  bool isPlay_ = false;
  std::shared_ptr<rt::Loader> loader_;
  std::shared_ptr<rt::MovieClip> nowSwf_;
  std::shared_ptr<rt::MovieClip> aniHolder_;  // the placeholder the latest load goes into
  double oriW_ = 0, oriH_ = 0;

  std::shared_ptr<rt::Sound> sound_;
  std::shared_ptr<rt::SoundChannel> explainCh_;
  bool isExPlay_ = false;
  int exPos_ = 0;
  std::vector<std::shared_ptr<rt::Sound>> imageSound_;  // slot k - 1 for photo k
  std::shared_ptr<rt::SoundChannel> imageCh_;
  bool isImgPlay_ = false;
  int imgPos_ = 0;
  bool isAuto_ = false;
  bool needStop_ = false;
  bool aniPlay_ = false;
  std::shared_ptr<rt::SoundChannel> sc_;
  double pos_ = 0;
};

}  // namespace lectern::photo
