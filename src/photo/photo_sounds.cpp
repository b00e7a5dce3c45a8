// The page's sounds and music, the overlay, and pause and resume.
#include "content/content_page.h"
#include "photo/photo_viewer.h"
#include "runtime/core/format.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/text_field.h"
#include "runtime/media/sound.h"
#include "runtime/media/sound_channel.h"
#include "runtime/media/video_stream.h"
#include "runtime/module/library.h"
#include "runtime/module/loader.h"

namespace lectern::photo {

using rt::Event;

std::shared_ptr<rt::Sound> PhotoViewer::librarySound(const std::string& linkage) const {
  const auto& library = nowThis_.library();
  if (!library || !library->has(linkage, rt::SymbolKind::Sound)) {
    rt::log("Error : 元件庫沒有 " + linkage + " 元件,無法黏貼");
    return nullptr;
  }
  auto data = library->sound(linkage);
  if (!data) return nullptr;  // a program without a sound decoder stays silent
  return std::make_shared<rt::Sound>(std::move(data), nowThis_.ownerScope().get());
}

std::shared_ptr<rt::SoundChannel> PhotoViewer::playFollowed(const rt::Sound& sound, double fromMs,
                                                            void (PhotoViewer::*onEnd)()) {
  auto channel = sound.play(fromMs);
  if (channel && onEnd) {
    std::weak_ptr<const void> life = lifeToken();
    channel->onComplete([this, life, onEnd] {
      if (!life.expired()) (this->*onEnd)();
    });
  }
  return channel;
}

int PhotoViewer::photoSoundCount() const {
  int n = 0;
  for (const auto& s : imageSound_) n += s != nullptr;
  return n;
}

void PhotoViewer::readSoundSettings() {
  if (rules_.photoSounds != PhotoSounds::List) return;
  if (auto field = nowThis_.childAs<rt::TextField>("autoText")) {
    field->setVisible(false);
    isAuto_ = field->text() == "auto";
  }
  if (rules_.readsTurnStop) {
    if (auto field = nowThis_.childByName("TurnStopText")) {
      field->setVisible(false);
      needStop_ = true;
    }
  }
  btnSound_ = nowThis_.childAs<rt::MovieClip>("btn_Sound");
  if (btnSound_) wireButton(*btnSound_);
}

void PhotoViewer::findExplain() {
  if (btnSound_ && !rules_.explainAlways) {
    loadImageSound();
    return;
  }
  sound_ = librarySound("sound_explain");
  if (!sound_) return;
  explainCh_ = playFollowed(*sound_, 0, &PhotoViewer::onExplainEnd);
  isExPlay_ = true;
}

void PhotoViewer::onExplainEnd() {
  rt::log("explainEnd");
  isExPlay_ = false;
}

void PhotoViewer::loadImageSound() {
  rt::log("loadImageSound");
  imageSound_.assign(static_cast<std::size_t>(maxFrame_), nullptr);
  for (int k = 1; k <= maxFrame_; ++k)
    imageSound_[static_cast<std::size_t>(k - 1)] = librarySound("image_sound_" + rt::formatInt(k));
}

void PhotoViewer::playPhotoSound() {
  if (imageCh_) imageCh_->stop();
  if (nowFrame_ < 1 || nowFrame_ > static_cast<int>(imageSound_.size())) return;
  const auto& sound = imageSound_[static_cast<std::size_t>(nowFrame_ - 1)];
  if (!sound) return;
  if (rules_.tracksPhotoSound) {
    imageCh_ = playFollowed(*sound, 0, &PhotoViewer::onImageEnd);
    isImgPlay_ = true;
  } else {
    imageCh_ = sound->play();
  }
}

void PhotoViewer::onImageEnd() {
  rt::log("ImageEnd");
  isImgPlay_ = false;
}

bool PhotoViewer::autoStepActs() const {
  switch (rules_.autoStep) {
    case AutoStepPages::WithoutOverlaySwitch:
      return !pageHas("btn_ani");
    case AutoStepPages::WithOverlaySwitch:
      return pageHas("btn_ani");
    case AutoStepPages::Never:
      return false;
  }
  return false;
}

void PhotoViewer::autoPlaySound() {
  if (!autoStepActs()) return;
  if (isAuto_) {
    playPhotoSound();
  } else if (needStop_) {
    if (imageCh_) {
      imageCh_->stop();
      imageCh_->onComplete({});
    }
    isImgPlay_ = false;
  }
}

void PhotoViewer::setUpOverlay() {
  btnAni_ = nowThis_.childAs<rt::MovieClip>("btn_ani");
  if (!btnAni_) return;
  btnAni_->gotoAndStop(1);
  btnAni_->setHandCursor(true);
  btnAni_->setMouseChildren(false);
  btnAni_->on(Event::kMouseDown, this, &PhotoViewer::switchAni);
  bgm2_ = nowThis_.childAs<rt::MovieClip>("bgm2");
  if (bgm2_) {
    bgm2_->play();
    bgm2_->setVisible(false);
    bgm2_->addFrameScript(
        bgm2_->totalFrames(), [this] { continueBgm2(); }, this);
  }
  pageAni_ = nowThis_.childAs<rt::MovieClip>("mc_ani");
  if (!pageAni_) {
    rt::log("btn_ani without mc_ani");
    return;
  }
  pageAni_->stop();
  pageAni_->setVisible(false);
}

void PhotoViewer::switchAni() {
  if (!pageAni_) return;
  if (nowType_) {
    btnAni_->gotoAndStop(2);
    pageAni_->setVisible(true);
    pageAni_->gotoAndPlay(1);
    btnLeft_->setVisible(false);
    btnRight_->setVisible(false);
    nowType_ = false;
    if (bgm2_) bgm2_->stop();
    return;
  }
  nowType_ = true;
  btnAni_->gotoAndStop(1);
  pageAni_->gotoAndStop(1);
  pageAni_->setVisible(false);
  photoFrame_->gotoAndStop(1);
  nowFrame_ = 1;
  if (rules_.bothShownAfterOverlay) {
    btnLeft_->setVisible(true);
    btnRight_->setVisible(true);
  } else {
    judgeBtn();
  }
  if (bgm2_) bgm2_->play();
}

void PhotoViewer::overAniEnd() {
  aniPlay_ = false;
}

void PhotoViewer::setUpBgm() {
  bgm_ = nowThis_.childAs<rt::MovieClip>("bgm");
  if (bgm_) {
    bgm_->setVisible(false);
    bgm_->play();
    bgm_->addFrameScript(
        bgm_->totalFrames(), [this] { continueBgm(); }, this);
  }
  if (rules_.photoSounds != PhotoSounds::SoundButton) return;
  btnSound_ = nowThis_.childAs<rt::MovieClip>("btn_sound");
  if (!btnSound_) return;
  btnSound_->gotoAndStop(1);
  btnSound_->on(Event::kClick, this, &PhotoViewer::onHandler);
}

void PhotoViewer::continueBgm() {
  bgm_->gotoAndPlay(1);
  bgm_->addFrameScript(
      bgm_->totalFrames(), [this] { continueBgm(); }, this);
}

void PhotoViewer::continueBgm2() {
  bgm2_->gotoAndPlay(1);
  bgm2_->addFrameScript(
      bgm2_->totalFrames(), [this] { continueBgm2(); }, this);
}

void PhotoViewer::onHandler() {
  if (sc_) sc_->stop();
  auto sound = librarySound("image_sound_" + rt::formatInt(photoFrame_->currentFrame()));
  sc_ = sound ? sound->play() : nullptr;
}

void PhotoViewer::stopMusic() {
  rt::log("stopMusic");
  if (!photoFrame_) return;
  if (nowSwf_)
    nowSwf_->stop();
  else if (tmpObj_)
    tmpObj_->stop();
  if (bgm_) bgm_->stop();
  if (nowVocal_ && vocalPlay_) nowVocal_->stop();
  if (nowSwf_) nowSwf_->stop();
  if (isPlay_ && stream_) stream_->pause();
  if (!nowType_ && aniPlay_ && pageAni_) pageAni_->stop();
  if (isExPlay_ && explainCh_) {
    exPos_ = rt::toInt(explainCh_->position());
    explainCh_->stop();
    explainCh_->onComplete({});
  }
  if (nowType_ && bgm2_) bgm2_->stop();
  if (rules_.photoSounds == PhotoSounds::SoundButton && sc_) {
    pos_ = sc_->position();
    sc_->stop();
  }
  if (isImgPlay_ && imageCh_) {
    imgPos_ = rt::toInt(imageCh_->position());
    imageCh_->stop();
    imageCh_->onComplete({});
  }
}

void PhotoViewer::continueMusic() {
  rt::log("continueMusic");
  if (!photoFrame_) return;
  if (nowSwf_)
    nowSwf_->play();
  else if (tmpObj_)
    tmpObj_->play();
  if (bgm_) bgm_->play();
  if (nowVocal_) {
    if (vocalPlay_)
      nowVocal_->play();
    else
      nowVocal_->stop();
  }
  if (nowSwf_) nowSwf_->play();
  if (isPlay_ && stream_) stream_->resume();
  if (!nowType_ && aniPlay_ && pageAni_) pageAni_->play();
  if (isExPlay_ && sound_) explainCh_ = playFollowed(*sound_, exPos_, &PhotoViewer::onExplainEnd);
  if (nowType_ && bgm2_) bgm2_->play();
  if (rules_.photoSounds == PhotoSounds::SoundButton && sc_) {
    auto sound = librarySound("image_sound_" + rt::formatInt(photoFrame_->currentFrame()));
    sc_ = sound ? sound->play(pos_) : nullptr;
  }
  if (isImgPlay_ && nowFrame_ >= 1 && nowFrame_ <= static_cast<int>(imageSound_.size())) {
    if (const auto& sound = imageSound_[static_cast<std::size_t>(nowFrame_ - 1)])
      imageCh_ = playFollowed(*sound, imgPos_, &PhotoViewer::onImageEnd);
  }
}

}  // namespace lectern::photo
