#include "runtime/media/video_stream.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <string>

#include "runtime/media/sound_channel.h"
#include "runtime/media/sound_data.h"
#include "runtime/media/sound_system.h"
#include "runtime/media/video_decoder.h"
#include "runtime/media/video_view.h"
#include "runtime/platform/file_location.h"

namespace lectern::rt {
namespace {

// The local file a location names: an absolute path or a file URL, nothing else.
std::optional<std::filesystem::path> localFile(std::string_view location) {
  auto file = FileLocation::fromLocalSource(location);
  if (!file) return std::nullopt;
  return file->path();
}

}  // namespace

std::shared_ptr<VideoStream> VideoStream::create(Scope* owner) {
  return std::make_shared<VideoStream>(Key{}, Loop::current(), owner);
}

VideoStream::VideoStream(Key, Loop& loop, Scope* owner) : loop_(loop) {
  if (!owner) return;
  owner_ = owner;
  // The destructor forgets the action, so it never runs on a stream that has gone.
  ownerToken_ = owner->onEnd([this] {
    owner_ = nullptr;
    ownerEnded_ = true;
    close();
  });
}

VideoStream::~VideoStream() {
  // Only a loop that is still there has tasks to cancel (theirs hold this stream weakly).
  if (Loop::hasCurrent() && &Loop::current() == &loop_) stopTasks();
  stopSound();
  if (owner_) owner_->forget(ownerToken_);
}

void VideoStream::play(std::string_view location) {
  close();
  if (ownerEnded_) return;
  auto path = localFile(location);
  std::weak_ptr<VideoStream> weak = weak_from_this();
  std::uint64_t gen = generation_;
  if (!path) {
    state_ = State::Failed;
    firstPoll_ = loop_.post([weak, gen] {
      auto self = weak.lock();
      if (self && self->generation_ == gen) self->notify(VideoStatus::NotFound);
    });
    return;
  }
  decoder_ = std::make_unique<VideoDecoder>(*path);
  state_ = State::Opening;
  firstPoll_ = loop_.post([weak] {
    if (auto self = weak.lock()) self->poll();
  });
  ensurePolling();
}

void VideoStream::ensurePolling() {
  if (pollTask_ != 0 || !decoder_) return;
  std::weak_ptr<VideoStream> weak = weak_from_this();
  pollTask_ = loop_.every(kPollMs, [weak] {
    if (auto self = weak.lock()) self->poll();
  });
}

void VideoStream::pause() {
  if (state_ == State::Opening) {
    pauseWhenOpen_ = true;
    return;
  }
  if (state_ != State::Playing) return;
  basePos_ = time();
  state_ = State::Paused;
  loop_.cancel(endTask_);
  endTask_ = 0;
  stopSound();
}

void VideoStream::resume() {
  if (state_ == State::Opening) {
    pauseWhenOpen_ = false;
    return;
  }
  if (state_ != State::Paused) return;
  state_ = State::Playing;
  baseAt_ = loop_.now();
  startSound();
  scheduleEnd();
  ensurePolling();
}

void VideoStream::seek(double seconds) {
  if (!std::isfinite(seconds)) return;
  if (state_ == State::Opening) {
    seekWhenOpen_ = seconds;
    return;
  }
  if (state_ != State::Playing && state_ != State::Paused && state_ != State::Ended) return;
  double to = std::clamp(seconds, 0.0, std::max(0.0, limit()));
  basePos_ = to;
  baseAt_ = loop_.now();
  decoder_->seek(to);
  shownSinceSeek_ = false;
  if (state_ == State::Ended) state_ = State::Paused;
  if (state_ == State::Playing) {
    stopSound();
    startSound();
    scheduleEnd();
  }
  ensurePolling();
}

void VideoStream::close() {
  ++generation_;
  stopTasks();
  stopSound();
  decoder_.reset();
  state_ = State::Idle;
  pauseWhenOpen_ = false;
  seekWhenOpen_.reset();
  basePos_ = 0;
  duration_.reset();
  picturesEnd_.reset();
  bytesTotal_ = 0;
  shownSinceSeek_ = false;
  soundSettled_ = false;
  sound_.reset();
}

double VideoStream::time() const {
  if (state_ != State::Playing) return basePos_;
  double t = basePos_ + (loop_.now() - baseAt_) / 1000.0;
  return std::min(t, limit());
}

void VideoStream::setSoundTransform(const SoundTransform& t) {
  transform_ = t;
  if (channel_) channel_->setTransform(t);
}

void VideoStream::addView(const std::shared_ptr<VideoView>& view) {
  std::erase_if(views_, [&view](const std::weak_ptr<VideoView>& w) {
    auto v = w.lock();
    return !v || v == view;
  });
  views_.push_back(view);
}

void VideoStream::poll() {
  auto keep = shared_from_this();
  std::uint64_t gen = generation_;
  if (state_ == State::Opening) {
    if (!decoder_->openResult(waits())) return;
    opened();
    if (gen != generation_) return;
  }
  if (!decoder_) return;
  if (state_ == State::Playing && !channel_ && !soundSettled_) startSound();
  bool settled = present();
  // A still picture that is up to date needs no more looking after until the next request.
  if (settled && shownSinceSeek_ && (state_ == State::Paused || state_ == State::Ended)) {
    loop_.cancel(pollTask_);
    pollTask_ = 0;
  }
}

void VideoStream::opened() {
  VideoOpenResult result = *decoder_->openResult(false);
  if (result.kind != VideoOpenResult::Kind::Opened) {
    stopTasks();
    decoder_.reset();
    state_ = State::Failed;
    notify(result.kind == VideoOpenResult::Kind::NotFound ? VideoStatus::NotFound
                                                          : VideoStatus::Failed);
    return;
  }
  bytesTotal_ = result.fileSize;
  duration_ = result.metadata.duration();
  state_ = pauseWhenOpen_ ? State::Paused : State::Playing;
  basePos_ = 0;
  baseAt_ = loop_.now();
  if (seekWhenOpen_) {
    basePos_ = std::clamp(*seekWhenOpen_, 0.0, std::max(0.0, limit()));
    decoder_->seek(basePos_);
    seekWhenOpen_.reset();
  }
  if (state_ == State::Playing) {
    startSound();
    scheduleEnd();
  }
  std::uint64_t gen = generation_;
  notify(VideoStatus::PlayStart);
  if (gen != generation_) return;
  VideoMetadataEvent meta(kMetadata, std::move(result.metadata));
  dispatchEvent(meta);
}

bool VideoStream::present() {
  auto pick = decoder_->take(time(), !shownSinceSeek_, waits());
  if (pick.frame) {
    shownSinceSeek_ = true;
    show(std::move(pick.frame->picture));
  }
  if (pick.end && !picturesEnd_) {
    picturesEnd_ = pick.end;
    if (!duration_ && state_ == State::Playing) scheduleEnd();
  }
  return pick.settled;
}

void VideoStream::show(std::shared_ptr<const RasterPicture> picture) {
  picture_ = std::move(picture);
  ++pictureSerial_;
  std::erase_if(views_, [this](const std::weak_ptr<VideoView>& w) {
    auto view = w.lock();
    if (!view || view->stream().get() != this) return true;
    view->showPicture(picture_);
    return false;
  });
}

double VideoStream::limit() const {
  if (duration_) return *duration_;
  if (picturesEnd_) return *picturesEnd_;
  return std::numeric_limits<double>::infinity();
}

void VideoStream::scheduleEnd() {
  loop_.cancel(endTask_);
  endTask_ = 0;
  if (state_ != State::Playing || !std::isfinite(limit())) return;
  double ms = std::max(0.0, (limit() - time()) * 1000.0);
  std::weak_ptr<VideoStream> weak = weak_from_this();
  endTask_ = loop_.delay(ms, [weak] {
    if (auto self = weak.lock()) self->reachEnd();
  });
}

void VideoStream::reachEnd() {
  endTask_ = 0;
  if (state_ != State::Playing) return;
  auto keep = shared_from_this();
  present();  // the last picture shows before anyone hears of the end
  basePos_ = limit();
  state_ = State::Ended;
  stopSound();
  notify(VideoStatus::PlayStop);
}

void VideoStream::startSound() {
  if (!decoder_ || channel_) return;
  if (!soundSettled_) {
    bool settled = false;
    sound_ = decoder_->sound(waits(), settled);
    soundSettled_ = settled;
    if (!settled) return;  // starts from the poll once decoded
  }
  if (!sound_ || !SoundSystem::hasCurrent()) return;
  double ms = time() * 1000.0;
  if (ms >= sound_->lengthMs()) return;
  channel_ = SoundSystem::current().play(sound_, ms, transform_);
}

void VideoStream::stopSound() {
  if (!channel_) return;
  channel_->stop();
  channel_.reset();
}

void VideoStream::stopTasks() {
  loop_.cancel(pollTask_);
  loop_.cancel(firstPoll_);
  loop_.cancel(endTask_);
  pollTask_ = firstPoll_ = endTask_ = 0;
}

void VideoStream::notify(VideoStatus status) {
  auto keep = shared_from_this();
  VideoStatusEvent e(kStatus, status);
  dispatchEvent(e);
}

}  // namespace lectern::rt
