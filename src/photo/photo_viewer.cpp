#include "photo/photo_viewer.h"

#include "content/content_page.h"
#include "content/controller_registry.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/movie_clip.h"
#include "runtime/media/sound.h"
#include "runtime/media/sound_channel.h"
#include "runtime/media/video_stream.h"
#include "runtime/media/video_view.h"
#include "runtime/module/loader.h"

namespace lectern::photo {

LECTERN_ACTIVITY_CONTROLLER("PhotoViewer", PhotoViewer);

using rt::Event;

PhotoViewer::PhotoViewer(content::ContentPage& page) : nowThis_(page) {}

PhotoViewer::~PhotoViewer() = default;

void PhotoViewer::init(const std::filesystem::path& file) {
  const std::string editionName = nowThis_.option("photoEdition");
  if (auto e = editionNamed(editionName)) {
    edition_ = *e;
  } else {
    rt::log("photoEdition " + editionName + " unknown, full edition");
  }
  rules_ = rulesOf(edition_);

  targetFile_ = file;
  photoFrame_ = nowThis_.childAs<rt::MovieClip>("photoFrame");
  btnLeft_ = nowThis_.childAs<rt::MovieClip>("btn_left");
  btnRight_ = nowThis_.childAs<rt::MovieClip>("btn_right");
  // The art of a photo page carries the gallery and both arrows; without them there is nothing
  // to show.
  if (!photoFrame_ || !btnLeft_ || !btnRight_) {
    rt::log("photoFrame, btn_left or btn_right missing");
    return;
  }
  photoFrame_->gotoAndStop(1);
  maxFrame_ = photoFrame_->totalFrames();

  wireButton(*btnLeft_);
  if (rules_.hidesLeftAtStart) btnLeft_->setVisible(false);
  wireButton(*btnRight_);
  if (rules_.onePhotoRule && maxFrame_ == 1) btnRight_->setVisible(false);

  nowThis_.on("overAni", this, &PhotoViewer::overAniEnd);
  aniPlay_ = true;

  findVocal();
  judgeMovie();
  judgeVideo();

  readSoundSettings();
  findExplain();
  setUpOverlay();
  setUpBgm();
  autoPlaySound();
}

void PhotoViewer::wireButton(rt::MovieClip& button) {
  button.setMouseChildren(false);
  button.setHandCursor(true);
  button.gotoAndStop(1);
  button.on(Event::kMouseDown, this, &PhotoViewer::btnHandler);
  button.on(Event::kMouseOver, this, &PhotoViewer::btnHandler);
}

void PhotoViewer::btnHandler(Event& e) {
  auto* button = dynamic_cast<rt::MovieClip*>(e.currentTarget());
  if (!button) return;
  if (e.type() == Event::kMouseOver) {
    button->gotoAndStop(2);
    button->on(Event::kMouseOut, this, &PhotoViewer::onOut);
    return;
  }
  if (e.type() != Event::kMouseDown) return;
  const std::string& name = button->name();
  if (name == "btn_left" || name == "btn_right") {
    turn(name == "btn_right");
  } else {
    playPhotoSound();
  }
}

void PhotoViewer::onOut(Event& e) {
  auto* button = dynamic_cast<rt::MovieClip*>(e.currentTarget());
  if (!button) return;
  button->off(Event::kMouseOut, this, &PhotoViewer::onOut);
  button->gotoAndStop(1);
}

void PhotoViewer::turn(bool forward) {
  if (rules_.photoSounds == PhotoSounds::SoundButton && sc_) {
    sc_->stop();
    sc_.reset();
  }
  if (!forward && photoFrame_->currentFrame() == 1) return;
  if (forward && nowFrame_ == maxFrame_) return;
  nowFrame_ += forward ? 1 : -1;
  leavePhoto();
  if (forward)
    photoFrame_->nextFrame();
  else
    photoFrame_->prevFrame();
  switch (rules_.turnArrows) {
    case TurnArrows::Always:
      judgeBtn();
      break;
    case TurnArrows::NotWithOverlaySwitch:
      if (!pageHas("btn_ani")) judgeBtn();
      break;
    case TurnArrows::Never:
      break;
  }
  judgeMovie();
  judgeVideo();
  findVocal();
  autoPlaySound();
}

void PhotoViewer::leavePhoto() {
  if (nowVocal_) nowVocal_->stop();
  if (nowSwf_) {
    loader_->unloadAndStop();
    nowSwf_.reset();
  } else if (loader_ && loader_->loading()) {
    // A movie still on its way would size the placeholder of the photo shown by then.
    loader_->close();
  }
  if (stream_) {
    stream_->pause();
    dropStream();
    isPlay_ = false;
  }
  if (tmpObj_) tmpObj_->stop();
}

void PhotoViewer::judgeBtn() {
  const int frame = photoFrame_->currentFrame();
  btnRight_->setVisible(frame != photoFrame_->totalFrames());
  btnLeft_->setVisible(frame != 1);
}

std::vector<std::shared_ptr<rt::MovieClip>> PhotoViewer::photoClips() const {
  std::vector<std::shared_ptr<rt::MovieClip>> clips;
  for (int i = photoFrame_->numChildren() - 1; i >= 0; --i)
    if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(photoFrame_->childAt(i)))
      clips.push_back(std::move(clip));
  return clips;
}

void PhotoViewer::judgeMovie() {
  tmpObj_.reset();
  for (const auto& clip : photoClips()) {
    tmpObj_ = clip;
    clip->gotoAndPlay(2);
    if (clip->name() != "mc_ani") break;
    loadSwf(*clip);
  }
}

void PhotoViewer::exit() {
  if (bgm2_) bgm2_->stop();
  for (const auto& arrow : {btnLeft_, btnRight_}) {
    if (!arrow) continue;
    arrow->off(Event::kMouseDown, this, &PhotoViewer::btnHandler);
    arrow->off(Event::kMouseOver, this, &PhotoViewer::btnHandler);
  }
  if (nowVocal_) nowVocal_->stop();
  if (!nowType_ && aniPlay_ && pageAni_) pageAni_->gotoAndStop(1);
  if (isPlay_ && stream_) {
    stream_->pause();
    dropStream();
  }
  if (nowSwf_) {
    nowSwf_->stop();
    nowSwf_.reset();
  }
  if (isExPlay_ && explainCh_) explainCh_->onComplete({});
  if (isImgPlay_ && imageCh_) imageCh_->onComplete({});
}

bool PhotoViewer::pageHas(const char* name) const {
  return nowThis_.childByName(name) != nullptr;
}

}  // namespace lectern::photo
