// The sound track of a video file: its own demuxer over the file, the first audio stream
// decoded and converted by libswresample into the queue of the latest start.
#include "runtime/media/video_audio_track.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "runtime/core/cost_limits.h"
#include "runtime/core/log.h"
#include "runtime/core/thrown_reason.h"
#include "runtime/media/audio_format.h"
#include "runtime/media/sound_queue.h"
#include "runtime/media/stereo_resampler.h"
#include "runtime/media/video_file_input.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
}

namespace lectern::rt {

struct VideoAudioTrack::Shared {
  std::filesystem::path path;
  std::mutex mu;
  std::condition_variable cv;
  std::atomic<bool> stop{false};
  std::atomic<std::uint64_t> serial{0};  // bumped by every start and stop
  // Guarded by mu.
  std::shared_ptr<SoundQueue> queue;  // the queue to fill, or none
  double from = 0;
  std::thread worker;
};

namespace {

// While the queue is full the worker looks again this often (the mixer never wakes it).
constexpr auto kRoomPoll = std::chrono::milliseconds(5);
// The longest one decoded frame of sound may last.
constexpr double kLongestFrameMs = 10'000;
// Silence is queued in pieces of this many frames.
constexpr std::int64_t kSilencePiece = 4096;

class TrackWorker {
 public:
  explicit TrackWorker(VideoAudioTrack::Shared& s) : s_(s) {}

  void run() {
    bool usable = false;
    if (const std::string why = thrownReason([&] { usable = open(); }); !why.empty()) stopped(why);
    std::uint64_t handled = 0;
    while (true) {
      std::shared_ptr<SoundQueue> queue;
      double from = 0;
      {
        std::unique_lock lock(s_.mu);
        s_.cv.wait(lock, [&] { return s_.stop.load() || (s_.queue && s_.serial != handled); });
        if (s_.stop.load()) return;
        handled = s_.serial;
        queue = s_.queue;
        from = s_.from;
      }
      serial_ = handled;
      if (usable) usable = fillGuarded(*queue, from);
      if (!cancelled(*queue)) queue->finish();
    }
  }

 private:
  // What decoding throws (memory running out among it) silences this track, and only it: the
  // queue ends there, and every later start gets a queue that ends at once.
  bool fillGuarded(SoundQueue& queue, double from) {
    const std::string why = thrownReason([&] { fill(queue, from); });
    if (why.empty()) return true;
    stopped(why);
    return false;
  }

  void stopped(const std::string& why) const {
    log("Video " + s_.path.string() + ": its sound stopped: " + why);
  }

  bool open() {
    std::string why;
    if (input_.open(s_.path, why, AVMEDIA_TYPE_AUDIO) != VideoFileInput::Outcome::Opened)
      return false;
    fmt_ = input_.format();
    stream_ = av_find_best_stream(fmt_, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (stream_ < 0) return false;
    for (unsigned i = 0; i < fmt_->nb_streams; ++i) {
      if (static_cast<int>(i) != stream_) fmt_->streams[i]->discard = AVDISCARD_ALL;
    }
    AVStream* st = fmt_->streams[stream_];
    codec_ = openStreamDecoder(*st, 1, true);
    packet_.reset(av_packet_alloc());
    frame_.reset(av_frame_alloc());
    timeBase_ = av_q2d(st->time_base);
    origin_ = videoTimelineOrigin(fmt_);
    return codec_ && packet_ && frame_;
  }

  bool cancelled(const SoundQueue& queue) const {
    return s_.stop.load() || s_.serial.load() != serial_ || queue.abandoned();
  }

  // Decodes from `from` to the end of the track into `queue`, unless cancelled on the way.
  void fill(SoundQueue& queue, double from) {
    auto ts = static_cast<std::int64_t>(std::floor((from + origin_) / timeBase_));
    if (av_seek_frame(fmt_, stream_, ts, AVSEEK_FLAG_BACKWARD) < 0)
      av_seek_frame(fmt_, stream_, std::numeric_limits<std::int64_t>::min(), AVSEEK_FLAG_BACKWARD);
    avcodec_flush_buffers(codec_.get());
    swr_.reset();
    from_ = from;
    while (!cancelled(queue)) {
      if (av_read_frame(fmt_, packet_.get()) < 0) {  // the end, or a damaged tail
        avcodec_send_packet(codec_.get(), nullptr);
        if (!drain(queue)) return;
        if (swr_) convert(queue, nullptr, 0, swr_get_out_samples(swr_.get(), 0));
        return;
      }
      bool on = true;
      if (packet_->stream_index == stream_) {
        avcodec_send_packet(codec_.get(), packet_.get());  // a damaged packet loses its samples
        on = drain(queue);
      }
      av_packet_unref(packet_.get());
      if (!on) return;
    }
  }

  // Takes every decoded frame; false when cancelled.
  bool drain(SoundQueue& queue) {
    while (true) {
      int err = avcodec_receive_frame(codec_.get(), frame_.get());
      if (err == AVERROR(EAGAIN) || err == AVERROR_EOF) return true;
      if (err < 0) {
        if (err == AVERROR_INVALIDDATA) continue;
        return true;
      }
      if (!swr_ && !openResampler(queue)) {
        av_frame_unref(frame_.get());
        return true;
      }
      const bool on =
          convert(queue, const_cast<const std::uint8_t**>(frame_->extended_data),
                  frame_->nb_samples, swr_get_out_samples(swr_.get(), frame_->nb_samples));
      av_frame_unref(frame_.get());
      if (!on) return false;
    }
  }

  // Opens the converter on the first frame after a start and lines it up with the start time.
  bool openResampler(SoundQueue& queue) {
    if (openStereoResampler(*frame_, swr_) < 0) return false;
    dropFrames_ = 0;
    const std::int64_t pts = frame_->best_effort_timestamp;
    if (pts == AV_NOPTS_VALUE) return true;
    // Held to the limits of a clip, so that any time stamp converts to a count of frames.
    const double limit = costLimits().videoSeconds;
    const std::int64_t lead = msToFrames(
        std::clamp(static_cast<double>(pts) * timeBase_ - origin_ - from_, -limit, limit) * 1000);
    if (lead < 0) {
      dropFrames_ = -lead;
    } else if (lead > 0) {
      return putSilence(queue, lead);
    }
    return true;
  }

  // Queues `count` frames of silence a piece at a time as room comes: the gap before a track
  // that starts late may be longer than memory holds.
  bool putSilence(SoundQueue& queue, std::int64_t count) {
    static const std::vector<float> piece(std::size_t{kSilencePiece} * kOutputChannels, 0.0f);
    while (count > 0) {
      const std::int64_t n = std::min(count, kSilencePiece);
      if (!put(queue, piece.data(), n)) return false;
      count -= n;
    }
    return true;
  }

  bool convert(SoundQueue& queue, const std::uint8_t** in, int inFrames, int capacity) {
    // No real frame lasts this long; one of a few bytes at an absurdly low rate would, and is
    // dropped as a damaged one is.
    if (capacity <= 0 || capacity > msToFrames(kLongestFrameMs)) return true;
    out_.resize(static_cast<std::size_t>(capacity) * kOutputChannels);
    auto* dst = reinterpret_cast<std::uint8_t*>(out_.data());
    std::int64_t made = std::max(0, swr_convert(swr_.get(), &dst, capacity, in, inFrames));
    const std::int64_t drop = std::min(dropFrames_, made);
    dropFrames_ -= drop;
    return put(queue, out_.data() + drop * kOutputChannels, made - drop);
  }

  // Queues `count` frames as room comes; false when cancelled meanwhile.
  bool put(SoundQueue& queue, const float* frames, std::int64_t count) {
    while (count > 0) {
      const std::int64_t n = queue.push(frames, count);
      frames += n * kOutputChannels;
      count -= n;
      if (count == 0) break;
      if (cancelled(queue)) return false;
      queue.waitForRoom(kRoomPoll);
    }
    return !cancelled(queue);
  }

  VideoAudioTrack::Shared& s_;
  VideoFileInput input_;
  AVFormatContext* fmt_ = nullptr;
  int stream_ = -1;
  double timeBase_ = 1;
  double origin_ = 0;
  CodecPtr codec_;
  PacketPtr packet_;
  FramePtr frame_;
  SwrPtr swr_;
  std::uint64_t serial_ = 0;
  double from_ = 0;
  std::int64_t dropFrames_ = 0;
  std::vector<float> out_;
};

}  // namespace

double videoTimelineOrigin(const AVFormatContext* format) {
  if (!format || format->start_time == AV_NOPTS_VALUE) return 0;
  return static_cast<double>(format->start_time) / AV_TIME_BASE;
}

VideoAudioTrack::VideoAudioTrack(std::filesystem::path path) : shared_(std::make_unique<Shared>()) {
  shared_->path = std::move(path);
  Shared& s = *shared_;
  s.worker = std::thread([&s] { TrackWorker(s).run(); });
}

VideoAudioTrack::~VideoAudioTrack() {
  {
    std::lock_guard lock(shared_->mu);
    shared_->stop = true;
    if (shared_->queue) shared_->queue->abandon();
  }
  shared_->cv.notify_all();
  shared_->worker.join();
}

std::shared_ptr<SoundQueue> VideoAudioTrack::startAt(double seconds) {
  auto queue = std::make_shared<SoundQueue>(msToFrames(kAheadMs));
  {
    std::lock_guard lock(shared_->mu);
    if (shared_->queue) shared_->queue->abandon();
    shared_->queue = queue;
    shared_->from = std::max(0.0, seconds);
    ++shared_->serial;
  }
  shared_->cv.notify_all();
  return queue;
}

void VideoAudioTrack::stop() {
  {
    std::lock_guard lock(shared_->mu);
    if (shared_->queue) shared_->queue->abandon();
    shared_->queue.reset();
    ++shared_->serial;
  }
  shared_->cv.notify_all();
}

}  // namespace lectern::rt
