// The media of one photo: its narration, its video and its movie.
#include "content/content_page.h"
#include "photo/photo_viewer.h"
#include "runtime/core/format.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/movie_clip.h"
#include "runtime/media/video_stream.h"
#include "runtime/media/video_view.h"
#include "runtime/module/loader.h"
#include "shell/bytes_content.h"

namespace lectern::photo {

using rt::Event;

void PhotoViewer::findVocal() {
  auto vocal = photoFrame_->childAs<rt::MovieClip>("mc_vocal");
  if (!vocal) return;
  nowVocal_ = std::move(vocal);
  nowVocal_->addFrameScript(
      nowVocal_->totalFrames(), [this] { endVocal(); }, this);
  nowVocal_->play();
  vocalPlay_ = true;
}

void PhotoViewer::endVocal() {
  if (nowVocal_) nowVocal_->stop();
  vocalPlay_ = false;
  rt::log("endVocal");
}

void PhotoViewer::judgeVideo() {
  tmpObj_.reset();
  for (const auto& clip : photoClips()) {
    tmpObj_ = clip;
    if (clip->name() != "mc_movie") break;
    loadVideo(*clip);
  }
}

void PhotoViewer::loadVideo(rt::MovieClip& placeholder) {
  if (stream_) dropStream();
  video_ = rt::make<rt::VideoView>();
  stream_ = rt::VideoStream::create(nowThis_.ownerScope().get());
  placeholder.addChild(video_);
  video_->attachStream(stream_);
  video_->setWidth(placeholder.width());
  video_->setHeight(placeholder.height());
  stream_->on(rt::VideoStream::kMetadata, this, &PhotoViewer::metadataHandler);
  stream_->play(targetFile_.string());
  stream_->on(rt::VideoStream::kStatus, this, &PhotoViewer::statusHandler);
  rt::log(rt::formatInt(video_->videoHeight()) + " " + rt::formatInt(video_->videoWidth()));
  isPlay_ = true;
}

void PhotoViewer::statusHandler(Event& e) {
  // Notices of a stream already dropped are not ours any more.
  if (!stream_ || e.sender() != stream_.get()) return;
  auto* status = dynamic_cast<rt::VideoStatusEvent*>(&e);
  if (!status) return;
  if (status->status == rt::VideoStatus::PlayStart) {
    rt::log("Start [" + rt::formatFixed(stream_->time(), 3) + " seconds]");
  } else if (status->status == rt::VideoStatus::PlayStop) {
    flvFinish();
  }
}

void PhotoViewer::flvFinish() {
  isPlay_ = false;
  stream_->pause();
  stream_->seek(0);
  // The view keeps the stream it shows, so the picture stays on the placeholder.
  stream_->off(rt::VideoStream::kStatus, this, &PhotoViewer::statusHandler);
  stream_->off(rt::VideoStream::kMetadata, this, &PhotoViewer::metadataHandler);
  stream_.reset();
}

void PhotoViewer::metadataHandler(Event& e) {
  if (!stream_ || e.sender() != stream_.get()) return;
  auto* meta = dynamic_cast<rt::VideoMetadataEvent*>(&e);
  if (!meta) return;
  if (!meta->metadata.duration()) stream_->seek(2);
}

void PhotoViewer::dropStream() {
  stream_->off(rt::VideoStream::kStatus, this, &PhotoViewer::statusHandler);
  stream_->off(rt::VideoStream::kMetadata, this, &PhotoViewer::metadataHandler);
  // Its view keeps its last picture; the file and the decoder are let go now.
  stream_->close();
  stream_.reset();
}

void PhotoViewer::loadSwf(rt::MovieClip& placeholder) {
  oriH_ = placeholder.height();
  oriW_ = placeholder.width();
  if (targetFile_.empty()) {
    rt::log("未填寫外loadSwf檔名");
    return;
  }
  loader_ = rt::make<rt::Loader>();
  loader_->setOwnerScope(nowThis_.ownerScope());
  aniHolder_ = std::static_pointer_cast<rt::MovieClip>(placeholder.shared_from_this());
  std::optional<shell::Bytes> bytes = shell::bytesContent::read(targetFile_);
  if (!bytes) {
    // The file cannot be read: the placeholder keeps its own art.
    rt::log("路徑錯誤");
    return;
  }
  loader_->on(Event::kComplete, this, &PhotoViewer::onComplete);
  loader_->on(rt::Loader::kLoadError, this, &PhotoViewer::onError);
  loader_->loadBytes(std::move(*bytes));
}

void PhotoViewer::onError(Event&) {
  rt::log("路徑錯誤");
}

void PhotoViewer::onComplete(Event& e) {
  if (!loader_ || e.currentTarget() != loader_.get() || !aniHolder_) return;
  rt::log("onComplete");
  nowSwf_ = loader_->content();
  if (!nowSwf_) return;
  nowSwf_->play();
  rt::MovieClip& holder = *aniHolder_;
  holder.setScaleX(1);
  holder.setScaleY(1);
  if (holder.width() != oriW_ || holder.height() != oriH_) {
    holder.setWidth(oriW_);
    holder.setHeight(oriH_);
  }
  rt::log("ori:" + rt::formatNumber(holder.width()) + "&" + rt::formatNumber(holder.height()));
  const double movieW = loader_->contentWidth();
  const double movieH = loader_->contentHeight();
  rt::log("ani:" + rt::formatNumber(movieW) + "&" + rt::formatNumber(movieH));
  holder.setScaleX(holder.width() / movieW);
  holder.setScaleY(holder.height() / movieH);
  holder.addChild(loader_);
}

}  // namespace lectern::photo
