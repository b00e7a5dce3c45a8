// The picture worker decodes the file's video stream frame by frame into the queue; a seek
// clears the queue, jumps to the key frame before the target and decodes up to it as fast as
// the codec goes (with a thread for each picture on the way, up to one per core, leaving out
// the pictures nothing refers to, and converting only the frame showing at the target), so
// the first frame queued afterwards is the one showing at the target; at the next key frame
// the playing decoder takes over, after the pictures coded after that key frame but shown
// before it.
//
// Each picture is converted once, by this thread, from the decoder's colours straight to the
// pixels it is shown over, just before it is queued (so a new size takes effect within the
// queue's length), and only when it may still show. What FFmpeg's threads and buffers took
// goes back to the system when the seek's decoder hands over, when the pictures end and when
// the stream closes.
#include "runtime/media/video_decoder.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <limits>
#include <mutex>

#include "runtime/core/format.h"
#include "runtime/core/log.h"
#include "runtime/core/thrown_reason.h"
#include "runtime/graphics/raster_picture.h"
#include "runtime/media/ffmpeg_ptr.h"
#include "runtime/media/sound_queue.h"
#include "runtime/media/video_audio_track.h"
#include "runtime/media/video_file_input.h"
#include "runtime/media/video_limits.h"
#include "runtime/media/video_picture_converter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
}

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace lectern::rt {

struct VideoDecoder::Shared {
  std::filesystem::path path;
  std::mutex mu;
  std::condition_variable cv;
  std::atomic<bool> stop{false};
  // Guarded by mu.
  std::optional<VideoOpenResult> open;
  std::deque<VideoFrame> frames;
  std::uint64_t serial = 0;  // bumped by every seek
  std::optional<double> seekTo;
  PictureSize pictureSize;
  // The latest time the loop took frames for: a frame whose time is a frame past it never shows.
  double takenUpTo = -std::numeric_limits<double>::infinity();
  bool atEnd = false;
  double endTime = 0;
  bool undecodable = false;
  std::string failure;  // why the worker gave up, when something it did threw
};

namespace {

// A wait of the loop thread on the virtual clock gives up after this long, so that a stuck
// decoder cannot hang a test run for ever.
constexpr auto kLongestWait = std::chrono::seconds(20);
// Frame times within this of the clock count as due.
constexpr double kDueSlack = 1e-6;
// A full queue is filled again once it is down to this many frames: the worker decodes a few
// pictures at a time and sleeps between, which costs less than waking for every picture (its
// caches are warm for all but the first).
constexpr std::size_t kRefillAt = 2;
// Pictures are converted to the size they are shown at up to this many pixels (a 4K screen);
// beyond it, at the video's own size, and the renderer scales them.
constexpr double kLargestConversion = 3840.0 * 2160.0;

int cores() {
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// Picture buffers are megabytes each and come and go with decoders, seeks and sizes. Left to
// itself, the C heap raises the size from which a block is mapped on its own to the largest
// block freed so far, and from then on keeps what a decoder frees in the heaps of FFmpeg's
// threads, where it stays. Blocks from 1 MB up are mapped on their own instead (the process's
// whole choice, made with the first video), so that freeing them gives them back.
void mapLargeBlocksOnTheirOwn() {
#ifdef __GLIBC__
  static const bool once = mallopt(M_MMAP_THRESHOLD, 1 << 20) == 1;
  (void)once;
#endif
}

// What the heap kept of smaller blocks that FFmpeg's threads freed, given back once a seek's
// decoder or a whole stream is done with.
void giveBackFreedMemory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

// A file's data may end this much before the length it declares without counting as cut.
constexpr double kCutSlack = 0.5;

VideoMetadata describe(AVFormatContext* fmt, int videoStream) {
  VideoMetadata meta;
  double duration = std::numeric_limits<double>::quiet_NaN();
  if (fmt->duration != AV_NOPTS_VALUE && fmt->duration > 0) {
    duration = static_cast<double>(fmt->duration) / AV_TIME_BASE;
  } else if (videoStream >= 0) {
    AVStream* st = fmt->streams[videoStream];
    if (st->duration != AV_NOPTS_VALUE && st->duration > 0)
      duration = static_cast<double>(st->duration) * av_q2d(st->time_base);
  }
  if (std::isfinite(duration)) meta.entries["duration"] = duration;
  if (videoStream >= 0) {
    meta.entries["width"] = fmt->streams[videoStream]->codecpar->width;
    meta.entries["height"] = fmt->streams[videoStream]->codecpar->height;
  }
  return meta;
}

class PictureWorker {
 public:
  explicit PictureWorker(VideoDecoder::Shared& s) : s_(s) {}

  void run() {
    VideoOpenResult result;
    auto outcome = input_.open(s_.path, result.why);
    result.fileSize = input_.fileSize();
    result.kind = outcome == VideoFileInput::Outcome::Opened     ? VideoOpenResult::Kind::Opened
                  : outcome == VideoFileInput::Outcome::NotFound ? VideoOpenResult::Kind::NotFound
                                                                 : VideoOpenResult::Kind::NotMedia;
    if (result.kind == VideoOpenResult::Kind::Opened) {
      fmt_ = input_.format();
      stream_ = av_find_best_stream(fmt_, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
      int audio = av_find_best_stream(fmt_, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
      if (stream_ < 0 && audio < 0) {
        result.kind = VideoOpenResult::Kind::NotMedia;
        result.why = "neither pictures nor sound";
      } else if (stream_ >= 0 && !openCodec() && audio < 0) {
        result.kind = VideoOpenResult::Kind::NotMedia;
        result.why = "no decoder for its pictures";
      } else if (auto refusal = videoRefusal(*fmt_, stream_, audio)) {
        result.kind = VideoOpenResult::Kind::NotMedia;
        result.why = std::move(*refusal);
      } else {
        result.metadata = describe(fmt_, stream_);
        shortenToData(result, audio);
        if (!codec_) stream_ = -1;  // pictures that cannot be decoded: its sound plays alone
        result.hasPictures = stream_ >= 0;
        result.hasSound = audio >= 0;
      }
    }
    bool opened = result.kind == VideoOpenResult::Kind::Opened;
    {
      std::lock_guard lock(s_.mu);
      s_.open = std::move(result);
    }
    s_.cv.notify_all();
    if (opened) decodeLoop();
  }

 private:
  // A file cut short (its index names samples past its end) lasts as long as its data.
  void shortenToData(VideoOpenResult& result, int audio) {
    const auto duration = result.metadata.duration();
    const auto end = dataRunsOutAt(*fmt_, input_.fileSize(), stream_, audio);
    if (!duration || !end || *end >= *duration - kCutSlack) return;
    result.metadata.entries["duration"] = *end;
    result.shortened = "its data runs out at " + formatFixed(*end, 1) + " s of the " +
                       formatFixed(*duration, 1) + " s it declares";
  }

  bool openCodec() {
    AVStream* st = fmt_->streams[stream_];
    AVRational rate = av_guess_frame_rate(fmt_, st, nullptr);
    if (rate.num > 0 && rate.den > 0) frameSeconds_ = av_q2d(av_inv_q(rate));
    playingThreads_ =
        VideoDecoder::playingThreads(st->codecpar->width, st->codecpar->height, 1 / frameSeconds_);
    if (!openLean()) return false;
    packet_.reset(av_packet_alloc());
    keyPacket_.reset(av_packet_alloc());
    afterKey_.reset(av_packet_alloc());
    frame_.reset(av_frame_alloc());
    if (!packet_ || !keyPacket_ || !afterKey_ || !frame_) {
      codec_ = nullptr;
      return false;
    }
    for (unsigned i = 0; i < fmt_->nb_streams; ++i) {
      if (static_cast<int>(i) != stream_) fmt_->streams[i]->discard = AVDISCARD_ALL;
    }
    timeBase_ = av_q2d(st->time_base);
    origin_ = videoTimelineOrigin(fmt_);
    return true;
  }

  bool openLean() {
    lean_ = openStreamDecoder(*fmt_->streams[stream_], playingThreads_, true);
    codec_ = lean_.get();
    return codec_ != nullptr;
  }

  // Once the pictures have ended, nothing is kept for a seek that may never come: the decoders
  // (their threads and frame pools), the frames and the converter.
  void releaseWhileIdle() {
    codec_ = nullptr;
    lean_.reset();
    wide_.reset();
    av_frame_unref(frame_.get());
    held_.reset();
    converter_.release();
    giveBackFreedMemory();
  }

  void decodeLoop() {
    while (!s_.stop.load()) {
      {
        std::unique_lock lock(s_.mu);
        if (finished_) {
          s_.cv.wait(lock, [&] { return s_.stop.load() || s_.seekTo.has_value(); });
          if (s_.stop.load()) return;
        }
        if (s_.seekTo) {
          target_ = *s_.seekTo;
          s_.seekTo.reset();
          serial_ = s_.serial;
          queuedSinceJump_ = false;
          s_.atEnd = false;
          lock.unlock();
          jumpTo(*target_);
          continue;
        }
      }
      if (stream_ < 0) {
        finish();
        continue;
      }
      if (!nextFrame()) {
        if (held_) queue(*held_, timeOf(*held_), true);
        held_.reset();
        target_.reset();
        finish();
        continue;
      }
      double t = timeOf(*frame_);
      if (handedOverAt_ && t <= *handedOverAt_ + kDueSlack) {  // the wide decoder gave it
        av_frame_unref(frame_.get());
        continue;
      }
      handedOverAt_.reset();
      lastTime_ = t;
      if (target_) {
        // A picture that lasts past the target is the one showing there: it goes up at once,
        // without waiting for the decoder to give the next.
        if (t <= *target_ + kDueSlack && t + durationOf(*frame_) <= *target_ + kDueSlack) {
          held_.reset(av_frame_clone(frame_.get()));
          av_frame_unref(frame_.get());
          continue;
        }
        if (stepBack(t)) {
          av_frame_unref(frame_.get());
          continue;
        }
        if (held_ && t > *target_ + kDueSlack) queue(*held_, timeOf(*held_));
        held_.reset();
        target_.reset();
      }
      queue(*frame_, t);
      av_frame_unref(frame_.get());
    }
  }

  // Decodes the next picture into frame_; false at the end of the stream (or on an error that
  // ends it).
  bool nextFrame() {
    if (!codec_) return false;
    while (!s_.stop.load()) {
      int err = avcodec_receive_frame(codec_, frame_.get());
      if (err == 0) {
        decodedAny_ = true;
        return true;
      }
      if (err == AVERROR_EOF && switching_) {
        backToLean();
        continue;
      }
      if (err != AVERROR(EAGAIN) && err != AVERROR_INVALIDDATA) return false;
      if (drained_) return false;
      if (afterKey_->data) {  // the lean decoder's second packet after the hand-over
        av_packet_move_ref(packet_.get(), afterKey_.get());
        err = 0;
      } else {
        err = av_read_frame(fmt_, packet_.get());
      }
      if (err < 0) {
        avcodec_send_packet(codec_, nullptr);
        drained_ = true;
        continue;
      }
      if (packet_->stream_index == stream_ && codec_ == wide_.get()) {
        // Past the seek, the lean decoder takes over from the next key frame. The wide one
        // still decodes it and the pictures shown before it that follow it (they may refer to
        // the group before), then gives what it holds.
        if (!keyPacket_->data && (packet_->flags & AV_PKT_FLAG_KEY) && packetsSinceJump_ > 0) {
          av_packet_ref(keyPacket_.get(), packet_.get());
        } else if (keyPacket_->data && !leadsKey(*packet_)) {
          av_packet_move_ref(afterKey_.get(), packet_.get());
          avcodec_send_packet(codec_, nullptr);
          switching_ = true;
          continue;
        }
      }
      if (packet_->stream_index == stream_) {
        if (packetsSinceJump_++ == 0)
          landed_ = packet_->dts != AV_NOPTS_VALUE ? packet_->dts : packet_->pts;
        codec_->skip_frame = skippable(*packet_) ? AVDISCARD_NONREF : AVDISCARD_DEFAULT;
        avcodec_send_packet(codec_, packet_.get());  // a damaged packet loses its picture only
      }
      av_packet_unref(packet_.get());
    }
    return false;
  }

  // On the way to a seek's target a picture that no other picture refers to need not be
  // decoded (about half of them, in files with B-frames), unless it may be the one showing at
  // the target.
  bool skippable(const AVPacket& p) const {
    if (!target_ || p.pts == AV_NOPTS_VALUE) return false;
    const double t = static_cast<double>(p.pts) * timeBase_ - origin_;
    return t < *target_ - std::max(0.1, 2 * frameSeconds_);
  }

  // A picture that comes after the hand-over key frame but is shown before it.
  bool leadsKey(const AVPacket& p) const {
    return p.pts != AV_NOPTS_VALUE && keyPacket_->pts != AV_NOPTS_VALUE && p.pts < keyPacket_->pts;
  }

  void backToLean() {
    switching_ = false;
    wide_.reset();  // its threads and buffers are not needed until the next seek
    giveBackFreedMemory();
    codec_ = lean_.get();
    avcodec_flush_buffers(codec_);
    codec_->skip_frame = AVDISCARD_DEFAULT;
    handedOverAt_ = lastTime_;  // what the lean decoder gives up to here is shown already
    avcodec_send_packet(codec_, keyPacket_.get());
    av_packet_unref(keyPacket_.get());
  }

  double durationOf(const AVFrame& f) const {
    return f.pkt_duration > 0 ? static_cast<double>(f.pkt_duration) * timeBase_ : frameSeconds_;
  }

  double timeOf(const AVFrame& f) const {
    if (f.best_effort_timestamp == AV_NOPTS_VALUE) return lastTime_ + frameSeconds_;
    return static_cast<double>(f.best_effort_timestamp) * timeBase_ - origin_;
  }

  void jumpTo(double seconds) {
    finished_ = false;
    steppedBack_ = false;
    if (stream_ < 0) return;  // a file of sound only: its end is where it was
    seekBefore(static_cast<std::int64_t>(std::floor((seconds + origin_) / timeBase_)));
  }

  // A key frame is found by its decoding time, so it may be coded before pictures that are
  // shown before it and refer to the group before (an open group), which a decoder starting
  // there cannot give. When the first picture decoded is already past the target, decoding
  // starts again from the key frame before.
  bool stepBack(double t) {
    if (steppedBack_ || held_ || landed_ == AV_NOPTS_VALUE || t <= *target_ + kDueSlack)
      return false;
    steppedBack_ = true;
    seekBefore(landed_ - 1);
    return true;
  }

  // Goes to the key frame at or before `ts` (the stream's time base), or to the start.
  void seekBefore(std::int64_t ts) {
    // From the key frame to the target as fast as the machine goes: a thread for each picture
    // on the way, up to one per core. A target no more pictures away than the playing decoder
    // has threads (the start, a key frame) is left to that decoder, which then goes on without
    // a hand-over.
    const int threads = seekThreads(ts);
    if (wide_ && (wide_->thread_count < threads || threads <= playingThreads_)) wide_.reset();
    if (!wide_ && threads > playingThreads_)
      wide_ = openStreamDecoder(*fmt_->streams[stream_], threads, true);
    if (av_seek_frame(fmt_, stream_, ts, AVSEEK_FLAG_BACKWARD) < 0)
      av_seek_frame(fmt_, stream_, std::numeric_limits<std::int64_t>::min(), AVSEEK_FLAG_BACKWARD);
    if (lean_) {
      avcodec_flush_buffers(lean_.get());
    } else {
      openLean();  // released at the end of the pictures
    }
    if (wide_) avcodec_flush_buffers(wide_.get());
    codec_ = wide_ ? wide_.get() : lean_.get();
    av_packet_unref(keyPacket_.get());
    av_packet_unref(afterKey_.get());
    handedOverAt_.reset();
    switching_ = false;
    packetsSinceJump_ = 0;
    landed_ = AV_NOPTS_VALUE;
    drained_ = false;
    held_.reset();
    lastTime_ = -frameSeconds_;
  }

  // The pictures before `ts` (the stream's time base) back to the key frame there, by the
  // file's index; as many as the machine has cores when it has none.
  int seekThreads(std::int64_t ts) const {
    AVStream* st = fmt_->streams[stream_];
    int pictures = cores();
    const int at = av_index_search_timestamp(st, ts, AVSEEK_FLAG_BACKWARD);
    if (const AVIndexEntry* key = at >= 0 ? avformat_index_get_entry(st, at) : nullptr) {
      const double seconds = static_cast<double>(ts - key->timestamp) * timeBase_;
      pictures = static_cast<int>(std::ceil(std::max(0.0, seconds) / frameSeconds_)) + 1;
    }
    return std::clamp(pictures, playingThreads_, std::max(playingThreads_, cores()));
  }

  // Queues a frame once there is room (a full queue waits to be down to kRefillAt), converted to
  // the size asked for then, unless a seek or the stop made it stale. A frame the loop has passed
  // by more than a frame would never show: it is left out, unless it is the first since a seek or
  // the last of the file.
  void queue(const AVFrame& f, double t, bool last = false) {
    PictureSize size;
    {
      std::unique_lock lock(s_.mu);
      if (s_.frames.size() >= VideoDecoder::kQueueFrames) {
        s_.cv.wait(lock, [&] { return stale() || s_.frames.size() <= kRefillAt; });
      }
      if (stale()) return;
      if (!last && queuedSinceJump_ && t + durationOf(f) + frameSeconds_ < s_.takenUpTo) return;
      size = s_.pictureSize;
    }
    // Beyond what a screen shows, the renderer scales the video's own size.
    const bool fits = static_cast<double>(size.width) * size.height <= kLargestConversion;
    auto picture =
        converter_.convert(f, fits ? size.width : 0, fits ? size.height : 0, size.smooth);
    if (!picture) return;
    {
      std::lock_guard lock(s_.mu);
      if (stale()) return;
      s_.frames.push_back({std::move(picture), t, f.width, f.height});
    }
    queuedSinceJump_ = true;
    s_.cv.notify_all();
  }

  // Guarded by s_.mu.
  bool stale() const { return s_.stop.load() || s_.serial != serial_; }

  void finish() {
    finished_ = true;
    releaseWhileIdle();
    {
      std::lock_guard lock(s_.mu);
      if (s_.serial != serial_) return;
      s_.atEnd = true;
      s_.endTime = stream_ < 0 ? 0 : std::max(0.0, lastTime_ + frameSeconds_);
      s_.undecodable = stream_ >= 0 && !decodedAny_;
    }
    s_.cv.notify_all();
  }

  VideoDecoder::Shared& s_;
  VideoFileInput input_;
  AVFormatContext* fmt_ = nullptr;
  int stream_ = -1;
  // Playing decodes with one thread, the cheapest per picture; from a seek to the next key
  // frame the wide decoder, with FFmpeg's threads, gets there sooner.
  CodecPtr lean_, wide_;
  AVCodecContext* codec_ = nullptr;  // the one in use
  PacketPtr packet_;
  PacketPtr keyPacket_;  // the key frame at which the lean decoder takes over again
  PacketPtr afterKey_;   // the first picture after it that is also shown after it
  std::optional<double> handedOverAt_;
  int packetsSinceJump_ = 0;
  std::int64_t landed_ = AV_NOPTS_VALUE;  // where the last jump landed, by decoding time
  bool steppedBack_ = false;
  bool switching_ = false;
  FramePtr frame_;
  FramePtr held_;  // while seeking: the last frame at or before the target
  VideoPictureConverter converter_;
  int playingThreads_ = 1;
  bool queuedSinceJump_ = false;
  double timeBase_ = 1;
  double origin_ = 0;
  double frameSeconds_ = 0.04;
  double lastTime_ = -0.04;
  std::optional<double> target_;
  std::uint64_t serial_ = 0;
  bool drained_ = false;
  bool finished_ = false;
  bool decodedAny_ = false;
};

// What the picture worker throws (memory running out among it) fails this clip, not the
// program: an open that had not finished fails, a clip that plays ends there as failed.
void decodePictures(VideoDecoder::Shared& s) {
  const std::string why = thrownReason([&s] { PictureWorker(s).run(); });
  if (why.empty()) return;
  {
    std::lock_guard lock(s.mu);
    if (!s.open) {
      s.open.emplace();
      s.open->kind = VideoOpenResult::Kind::NotMedia;
      s.open->why = why;
    }
    s.failure = "decoding stopped: " + why;
    s.atEnd = true;
  }
  s.cv.notify_all();
}

template <class Pred>
void waitBounded(std::condition_variable& cv, std::unique_lock<std::mutex>& lock, Pred ready) {
  if (!cv.wait_for(lock, kLongestWait, ready)) log("Video: the decoder did not answer in time");
}

}  // namespace

int VideoDecoder::playingThreads(int width, int height, double fps) {
  constexpr double kPixelsPerThread = 1920.0 * 1080.0 * 30.0;
  const double rate = std::max(0, width) * static_cast<double>(std::max(0, height)) *
                      (std::isfinite(fps) && fps > 0 ? fps : 30.0);
  return std::clamp(static_cast<int>(std::ceil(rate / kPixelsPerThread)), 1, cores());
}

VideoDecoder::VideoDecoder(std::filesystem::path path) : shared_(std::make_unique<Shared>()) {
  // FFmpeg's notes on ordinary files are not worth a line each; its errors still reach stderr.
  static const bool quiet = [] {
    if (av_log_get_level() > AV_LOG_ERROR) av_log_set_level(AV_LOG_ERROR);
    return true;
  }();
  (void)quiet;
  mapLargeBlocksOnTheirOwn();
  shared_->path = std::move(path);
  Shared& s = *shared_;
  // The sound's worker first: should the pictures' not start, it is stopped as this unwinds.
  sound_ = std::make_unique<VideoAudioTrack>(shared_->path);
  worker_ = std::thread([&s] { decodePictures(s); });
}

VideoDecoder::~VideoDecoder() {
  {
    std::lock_guard lock(shared_->mu);
    shared_->stop = true;
  }
  shared_->cv.notify_all();
  worker_.join();
  sound_.reset();
  shared_->frames.clear();
  giveBackFreedMemory();
}

std::optional<VideoOpenResult> VideoDecoder::openResult(bool wait) {
  std::unique_lock lock(shared_->mu);
  if (wait) waitBounded(shared_->cv, lock, [&] { return shared_->open.has_value(); });
  return shared_->open;
}

std::shared_ptr<SoundQueue> VideoDecoder::soundFrom(double seconds) {
  return sound_->startAt(seconds);
}

void VideoDecoder::stopSound() {
  sound_->stop();
}

void VideoDecoder::seek(double seconds) {
  {
    std::lock_guard lock(shared_->mu);
    shared_->frames.clear();
    ++shared_->serial;
    shared_->seekTo = std::max(0.0, seconds);
    shared_->takenUpTo = -std::numeric_limits<double>::infinity();
    shared_->atEnd = false;
  }
  shared_->cv.notify_all();
}

void VideoDecoder::setPictureSize(PictureSize size) {
  std::lock_guard lock(shared_->mu);
  shared_->pictureSize = size;
}

VideoDecoder::Pick VideoDecoder::take(double time, bool anyFirst, bool wait) {
  Shared& s = *shared_;
  Pick pick;
  std::unique_lock lock(s.mu);
  auto deadline = std::chrono::steady_clock::now() + kLongestWait;
  s.takenUpTo = std::max(s.takenUpTo, time);
  while (true) {
    bool took = false;
    while (!s.frames.empty() &&
           (s.frames.front().time <= time + kDueSlack || (anyFirst && !pick.frame))) {
      pick.frame = std::move(s.frames.front());
      s.frames.pop_front();
      took = true;
    }
    if (took && s.frames.size() <= kRefillAt) s.cv.notify_all();  // the worker refills from there
    bool failed = s.open && s.open->kind != VideoOpenResult::Kind::Opened;
    pick.settled = !s.frames.empty() || s.atEnd || failed;
    pick.end = s.atEnd ? std::optional<double>(s.endTime) : std::nullopt;
    pick.undecodable = s.atEnd && s.undecodable;
    pick.failure = s.failure;
    if (pick.settled || !wait) return pick;
    if (s.cv.wait_until(lock, deadline) == std::cv_status::timeout) {
      log("Video: the decoder did not answer in time");
      return pick;
    }
  }
}

}  // namespace lectern::rt
