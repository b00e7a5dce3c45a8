/*
 * Plays one local video on the loop thread, moved from state to state by requests, a repeating
 * poll and a task for the end. play() makes the decoder; poll() waits for the file to open, then
 * takes the due pictures and hands them to the views. The clock is basePos_ plus the loop time
 * since baseAt_, and stands still while settingOff_ is set, until a picture and enough sound are
 * ready. Listeners may call back into the stream during a notice, so methods check generation_
 * (raised by close()) or decoder_ again before they go on.
 */
#include "runtime/media/video_stream.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "runtime/core/log.h"
#include "runtime/media/audio_format.h"
#include "runtime/media/sound_channel.h"
#include "runtime/media/sound_queue.h"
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

// The sound is ready to set off once this much of it is decoded (or all of it, if less).
constexpr double kSoundReadyMs = 100;
// The loop thread's longest wait for the sound on the virtual clock.
constexpr auto kLongestWait = std::chrono::seconds(20);

}  // namespace

std::shared_ptr<VideoStream> VideoStream::create(Scope* owner) {
  // The stream has to live in a shared_ptr, since its tasks and notices use weak_from_this and
  // shared_from_this.
  return std::make_shared<VideoStream>(Key{}, Loop::current(), owner);
}

VideoStream::VideoStream(Key, Loop& loop, Scope* owner) : loop_(loop) {
  if (!owner) return;
  owner_ = owner;
  // The destructor forgets the action, so it never runs on a stream that has gone.
  ownerToken_ = owner->onEnd([this] {
    // Cleared so that the destructor does not call forget on an owner that has ended; ownerEnded_
    // turns later calls of play() into a plain close().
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
  if (!path) {
    fail(VideoStatus::NotFound, "not a local file");
    return;
  }
  try {
    decoder_ = std::make_unique<VideoDecoder>(*path);
  } catch (const std::exception& e) {  // no thread to decode it on
    fail(VideoStatus::Failed, e.what());
    return;
  }
  // viewResized() passes on only changes, so a new decoder must be told the size that already
  // holds.
  decoder_->setPictureSize(pictureSize_);
  location_ = std::string(location);
  state_ = State::Opening;
  firstPoll_ = loop_.post([weak] {
    if (auto self = weak.lock()) self->poll();
  });
  ensurePolling();
}

// Does nothing while a poll is running or without a decoder. poll() cancels itself once a still
// picture is up to date, so each request that needs a new picture calls this again.
void VideoStream::ensurePolling() {
  if (pollTask_ != 0 || !decoder_) return;
  std::weak_ptr<VideoStream> weak = weak_from_this();
  pollTask_ = loop_.every(kPollMs, [weak] {
    if (auto self = weak.lock()) self->poll();
  });
}

void VideoStream::pause() {
  // Until the file is open there is no position to hold, so the wish is kept for opened() to
  // apply; resume() takes it back.
  if (state_ == State::Opening) {
    pauseWhenOpen_ = true;
    return;
  }
  if (state_ != State::Playing) return;
  // Read before the state changes, because time() gives the old basePos_ in any state but Playing.
  // With basePos_ 10 and 2500 ms gone since baseAt_, this stores 12.5.
  basePos_ = time();
  state_ = State::Paused;
  settingOff_ = false;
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
  setOff();
}

void VideoStream::seek(double seconds) {
  if (!std::isfinite(seconds)) return;
  if (state_ == State::Opening) {
    seekWhenOpen_ = seconds;
    return;
  }
  if (state_ != State::Playing && state_ != State::Paused && state_ != State::Ended) return;
  // With a duration of 90, a seek to 120 lands on 90. While no end is known limit() is infinite
  // and only the lower bound counts.
  double to = std::clamp(seconds, 0.0, std::max(0.0, limit()));
  basePos_ = to;
  baseAt_ = loop_.now();
  decoder_->seek(to);
  shownSinceSeek_ = false;
  // Keeps runWhenReady() from starting the clock on a picture of the old position.
  pictureReady_ = false;
  // resume() acts only on a paused stream, so this is what lets a video that has ended play again
  // after a seek.
  if (state_ == State::Ended) state_ = State::Paused;
  if (state_ == State::Playing) setOff();
  ensurePolling();
}

// Returns to Idle from any state. picture_ is left alone, so the last picture stays up until a new
// file's picture, a file without pictures or a failure replaces it.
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
  hasSound_ = false;
  shownSinceSeek_ = false;
  pictureReady_ = false;
  settingOff_ = false;
}

double VideoStream::time() const {
  if (state_ != State::Playing || settingOff_) return basePos_;
  double t = basePos_ + (loop_.now() - baseAt_) / 1000.0;
  // The end task may run a little late; the cap keeps the clock from passing the end meanwhile.
  return std::min(t, limit());
}

void VideoStream::setSoundTransform(const SoundTransform& t) {
  // Kept as well as passed on, because every new channel starts with it.
  transform_ = t;
  if (channel_) channel_->setTransform(t);
}

void VideoStream::addView(const std::shared_ptr<VideoView>& view) {
  // Drops views that are gone along with an earlier entry for this one, so that a view added twice
  // is served once.
  std::erase_if(views_, [&view](const std::weak_ptr<VideoView>& w) {
    auto v = w.lock();
    return !v || v == view;
  });
  views_.push_back(view);
}

void VideoStream::poll() {
  // A listener may let go of the last reference to the stream while this runs.
  auto keep = shared_from_this();
  std::uint64_t gen = generation_;
  if (state_ == State::Opening) {
    if (!decoder_->openResult(waits())) return;
    opened();
    // A listener that closed the stream or began another file has raised generation_. A file that
    // failed to open has not, but its decoder is gone, which the next check catches.
    if (gen != generation_) return;
  }
  if (!decoder_) return;
  bool settled = present();
  if (!decoder_) return;
  runWhenReady();
  // A still picture that is up to date needs no more looking after until the next request.
  if (settled && shownSinceSeek_ && (state_ == State::Paused || state_ == State::Ended)) {
    loop_.cancel(pollTask_);
    pollTask_ = 0;
  }
}

void VideoStream::opened() {
  // poll() has just seen a result, so the optional is not empty.
  VideoOpenResult result = *decoder_->openResult(false);
  if (result.kind != VideoOpenResult::Kind::Opened) {
    fail(result.kind == VideoOpenResult::Kind::NotFound ? VideoStatus::NotFound
                                                        : VideoStatus::Failed,
         result.why);
    return;
  }
  if (!result.shortened.empty()) log("Video " + location_ + ": " + result.shortened);
  bytesTotal_ = result.fileSize;
  duration_ = result.metadata.duration();
  hasSound_ = result.hasSound;
  state_ = pauseWhenOpen_ ? State::Paused : State::Playing;
  basePos_ = 0;
  baseAt_ = loop_.now();
  // A seek asked for while opening is applied only now, when the duration can bound it, and before
  // setOff(), which takes the sound from basePos_.
  if (seekWhenOpen_) {
    basePos_ = std::clamp(*seekWhenOpen_, 0.0, std::max(0.0, limit()));
    decoder_->seek(basePos_);
    seekWhenOpen_.reset();
  }
  if (!result.hasPictures && picture_) show(nullptr);  // none of an earlier file stays up
  if (state_ == State::Playing) setOff();
  std::uint64_t gen = generation_;
  notify(VideoStatus::PlayStart);
  if (gen != generation_) return;
  VideoMetadataEvent meta(kMetadata, std::move(result.metadata));
  dispatchEvent(meta);
}

bool VideoStream::present() {
  // Until a picture has shown since the last seek, the first one queued counts as due: a file
  // whose pictures start at 0.04 shows that one at 0.
  auto pick = decoder_->take(time(), !shownSinceSeek_, waits());
  if (pick.frame) {
    shownSinceSeek_ = true;
    pictureTime_ = pick.frame->time;
    show(std::move(pick.frame->picture), pick.frame->videoWidth, pick.frame->videoHeight);
  }
  if (!pick.failure.empty()) {
    fail(VideoStatus::Failed, pick.failure);
    // fail() has dropped the decoder, so callers look at decoder_ again after this returns.
    return true;
  }
  if (pick.undecodable) {
    fail(VideoStatus::Failed, "its pictures do not decode");
    return true;
  }
  // Pictures that have ended without one to show count as ready too, or sound alone could never
  // set off.
  pictureReady_ = shownSinceSeek_ || pick.end.has_value();
  if (pick.end && !picturesEnd_) {
    picturesEnd_ = pick.end;
    // Without a declared duration, limit() becomes finite only here, so the end could not be
    // scheduled earlier.
    if (!duration_ && state_ == State::Playing) scheduleEnd();
  }
  return pick.settled;
}

void VideoStream::show(std::shared_ptr<const RasterPicture> picture, int videoWidth,
                       int videoHeight) {
  picture_ = std::move(picture);
  if (!picture_) pictureTime_ = 0;
  videoWidth_ = videoWidth;
  videoHeight_ = videoHeight;
  ++pictureSerial_;
  // The walk also weeds the list: a view that is gone or now shows another stream is removed, the
  // others get the picture.
  std::erase_if(views_, [this](const std::weak_ptr<VideoView>& w) {
    auto view = w.lock();
    if (!view || view->stream().get() != this) return true;
    view->showPicture(picture_, videoWidth_, videoHeight_);
    return false;
  });
}

void VideoStream::viewResized() {
  PictureSize largest;
  for (const auto& w : views_) {
    auto view = w.lock();
    if (!view || view->stream().get() != this) continue;
    const PictureSize& s = view->drawnSize();
    // Each picture is converted once for all views, so the largest area decides. It is computed in
    // double because 60000 x 60000 would overflow an int.
    if (static_cast<double>(s.width) * s.height >
        static_cast<double>(largest.width) * largest.height)
      largest = s;
  }
  if (largest == pictureSize_) return;
  pictureSize_ = largest;
  if (!decoder_) return;
  decoder_->setPictureSize(pictureSize_);
  // A still picture does not wait for the next frame: the decoder gives it again.
  if ((state_ == State::Paused || state_ == State::Ended) && shownSinceSeek_) {
    decoder_->seek(basePos_);
    shownSinceSeek_ = false;
    pictureReady_ = false;
    ensurePolling();
  }
}

// A declared duration wins over where the pictures end. Infinity means not known yet: the caps in
// time() and seek() then have no effect, and scheduleEnd() sets no task.
double VideoStream::limit() const {
  if (duration_) return *duration_;
  if (picturesEnd_) return *picturesEnd_;
  return std::numeric_limits<double>::infinity();
}

void VideoStream::setOff() {
  // From here time() stays at basePos_ until runWhenReady() clears the flag.
  settingOff_ = true;
  loop_.cancel(endTask_);
  endTask_ = 0;
  stopSound();
  // Comes after stopSound(), which would otherwise drop the new queue, and after basePos_ has been
  // set by the caller.
  if (hasSound_) soundQueue_ = decoder_->soundFrom(basePos_);
  ensurePolling();
  // On the virtual clock the time runs on from the moment of the request.
  if (waits() && state_ != State::Opening) {
    present();
    runWhenReady();
  }
}

void VideoStream::runWhenReady() {
  if (!settingOff_ || state_ != State::Playing || !decoder_ || !pictureReady_) return;
  // On the real clock this only looks and returns; the next poll tries again.
  if (soundQueue_ && !soundQueue_->waitFor(msToFrames(kSoundReadyMs),
                                           waits() ? kLongestWait : std::chrono::milliseconds(0)))
    return;
  settingOff_ = false;
  // Time spent waiting does not count: a start asked for at 1000 ms and ready at 1250 ms runs from
  // basePos_ at 1250.
  baseAt_ = loop_.now();
  // Without a sound system the video still plays, since its clock is the loop's and not the
  // channel's.
  if (soundQueue_ && !channel_ && SoundSystem::hasCurrent())
    channel_ = SoundSystem::current().playQueue(soundQueue_, transform_);
  scheduleEnd();
}

void VideoStream::scheduleEnd() {
  loop_.cancel(endTask_);
  endTask_ = 0;
  if (state_ != State::Playing || settingOff_ || !std::isfinite(limit())) return;
  // With limit() at 90 and time() at 87.5, the end comes in 2500 ms.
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
  if (!decoder_) return;
  // Set only after present(), which needs the running clock; once the state is Ended, time() gives
  // this value.
  basePos_ = limit();
  state_ = State::Ended;
  stopSound();
  notify(VideoStatus::PlayStop);
}

void VideoStream::fail(VideoStatus status, std::string why) {
  // Unlike close(), this does not raise generation_, so the notice posted below still matches
  // unless a close() comes first.
  stopTasks();
  stopSound();
  decoder_.reset();
  state_ = State::Failed;
  settingOff_ = false;
  basePos_ = 0;
  duration_.reset();
  bytesTotal_ = 0;
  if (picture_) show(nullptr);
  // Reported on a turn of its own, like every notice.
  std::weak_ptr<VideoStream> weak = weak_from_this();
  std::uint64_t gen = generation_;
  // Held in firstPoll_, which stopTasks() has just freed, so that close() cancels the notice like
  // any other task.
  firstPoll_ = loop_.post([weak, gen, status, why = std::move(why)] {
    auto self = weak.lock();
    if (self && self->generation_ == gen) self->notify(status, why);
  });
}

void VideoStream::stopSound() {
  if (channel_) {
    // The channel stops before the queue it plays is let go and abandoned by the decoder.
    channel_->stop();
    channel_.reset();
  }
  if (soundQueue_) {
    soundQueue_.reset();
    if (decoder_) decoder_->stopSound();
  }
}

void VideoStream::stopTasks() {
  loop_.cancel(pollTask_);
  loop_.cancel(firstPoll_);
  loop_.cancel(endTask_);
  // The ids must go back to 0, because ensurePolling() takes any other pollTask_ for a running
  // poll.
  pollTask_ = firstPoll_ = endTask_ = 0;
}

void VideoStream::notify(VideoStatus status, std::string why) {
  // Holds the stream until dispatch is over, even if a listener drops the last reference.
  auto keep = shared_from_this();
  VideoStatusEvent e(kStatus, status, std::move(why));
  dispatchEvent(e);
}

}  // namespace lectern::rt
