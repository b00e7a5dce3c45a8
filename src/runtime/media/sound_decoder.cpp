// SoundData::decode: FFmpeg reads the file from memory through a custom I/O context, decodes
// the first audio stream and libswresample converts it, once, to the mixer's format.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "runtime/core/log.h"
#include "runtime/media/local_demuxer.h"
#include "runtime/media/sound_data.h"
#include "runtime/media/stereo_resampler.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libswresample/swresample.h>
}

namespace lectern::rt {
namespace {

constexpr int kIoBufferSize = 32 * 1024;
// The room made past a sound's limit, enough to tell that it goes on past it.
constexpr std::int64_t kPastLimitFrames = 1024;

// The bytes being read and the read position, as the I/O callbacks see them.
struct MemoryReader {
  std::span<const std::byte> bytes;
  std::int64_t pos = 0;

  static int read(void* opaque, std::uint8_t* buf, int size) {
    auto* self = static_cast<MemoryReader*>(opaque);
    auto left = static_cast<std::int64_t>(self->bytes.size()) - self->pos;
    if (left <= 0) return AVERROR_EOF;
    int n = static_cast<int>(std::min<std::int64_t>(left, size));
    std::memcpy(buf, self->bytes.data() + self->pos, static_cast<std::size_t>(n));
    self->pos += n;
    return n;
  }

  static std::int64_t seek(void* opaque, std::int64_t offset, int whence) {
    auto* self = static_cast<MemoryReader*>(opaque);
    auto size = static_cast<std::int64_t>(self->bytes.size());
    std::int64_t target = 0;
    switch (whence & ~AVSEEK_FORCE) {
      case AVSEEK_SIZE:
        return size;
      case SEEK_SET:
        target = offset;
        break;
      case SEEK_CUR:
        target = self->pos + offset;
        break;
      case SEEK_END:
        target = size + offset;
        break;
      default:
        return AVERROR(EINVAL);
    }
    if (target < 0 || target > size) return AVERROR(EINVAL);
    self->pos = target;
    return target;
  }
};

struct IoContextFree {
  void operator()(AVIOContext* io) const {
    av_freep(&io->buffer);  // FFmpeg may have replaced the buffer we gave it
    avio_context_free(&io);
  }
};
struct FormatFree {
  void operator()(AVFormatContext* f) const { avformat_close_input(&f); }
};

std::string errorText(int err) {
  char buf[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(err, buf, sizeof buf);
  return buf;
}

// Decodes one stream into interleaved stereo float at kSampleRate, no more than `maxFrames`.
class Decoder {
 public:
  Decoder(std::span<const std::byte> bytes, std::int64_t maxFrames) : maxFrames_(maxFrames) {
    reader_.bytes = bytes;
  }
  ~Decoder() { av_channel_layout_uninit(&swrLayout_); }
  Decoder(const Decoder&) = delete;
  Decoder& operator=(const Decoder&) = delete;

  // The reason run() gives for a sound longer than maxFrames.
  static constexpr std::string_view kTooLong = "too long";

  // Fills `out`; returns an empty string on success, else the reason.
  std::string run(std::vector<float>& out) {
    auto* buffer = static_cast<std::uint8_t*>(av_malloc(kIoBufferSize));
    if (!buffer) return "out of memory";
    io_.reset(avio_alloc_context(buffer, kIoBufferSize, 0, &reader_, &MemoryReader::read, nullptr,
                                 &MemoryReader::seek));
    if (!io_) {
      av_free(buffer);
      return "out of memory";
    }
    std::string refusal;
    AVFormatContext* fmt = openLocalDemuxer(io_.get(), MediaKind::Sound, refusal);
    if (!fmt) return refusal;
    format_.reset(fmt);
    if (int err = avformat_find_stream_info(fmt, nullptr); err < 0) return errorText(err);

    const AVCodec* codec = nullptr;
    stream_ = av_find_best_stream(fmt, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (stream_ < 0 || !codec) return "no audio stream";
    // Converting from a rate far past any recording's takes a filter of gigabytes: refused
    // from the header, before any of it is built.
    if (const int rate = fmt->streams[stream_]->codecpar->sample_rate; sampleRateTooHigh(rate))
      return sampleRateRefusal(rate);
    codec_.reset(avcodec_alloc_context3(codec));
    if (!codec_) return "out of memory";
    avcodec_parameters_to_context(codec_.get(), fmt->streams[stream_]->codecpar);
    if (int err = avcodec_open2(codec_.get(), codec, nullptr); err < 0) return errorText(err);
    // A length the header declares is refused before anything is decoded; a header that
    // says less than the packets hold is caught while decoding. Within the limit, the samples
    // are reserved at once rather than grown into twice their size.
    // Compared as a double: a declared length may be past any 64-bit count of frames.
    if (const double declared = declaredSeconds(*fmt, *fmt->streams[stream_]); declared > 0) {
      if (declared * kSampleRate > static_cast<double>(maxFrames_ + maxFrames_ / 100))
        return std::string(kTooLong);
      const auto frames = static_cast<std::int64_t>(declared * kSampleRate);
      out.reserve(static_cast<std::size_t>(std::min(frames + kSampleRate, maxFrames_)) *
                  kOutputChannels);
    }

    PacketPtr packet(av_packet_alloc());
    frame_.reset(av_frame_alloc());
    if (!packet || !frame_) return "out of memory";

    while (true) {
      int err = av_read_frame(fmt, packet.get());
      if (err == AVERROR_EOF) break;
      if (err < 0) return errorText(err);
      if (packet->stream_index == stream_) {
        err = avcodec_send_packet(codec_.get(), packet.get());
        // A damaged packet loses its samples only; the rest of the sound still plays.
        if (err < 0 && err != AVERROR_INVALIDDATA) {
          av_packet_unref(packet.get());
          return errorText(err);
        }
        if (std::string why = drain(out); !why.empty()) {
          av_packet_unref(packet.get());
          return why;
        }
      }
      av_packet_unref(packet.get());
    }
    avcodec_send_packet(codec_.get(), nullptr);
    if (std::string why = drain(out); !why.empty()) return why;
    return flushResampler(out);
  }

 private:
  // Takes every frame the decoder has ready.
  std::string drain(std::vector<float>& out) {
    while (true) {
      int err = avcodec_receive_frame(codec_.get(), frame_.get());
      if (err == AVERROR(EAGAIN) || err == AVERROR_EOF) return {};
      if (err == AVERROR_INVALIDDATA) continue;
      if (err < 0) return errorText(err);
      std::string why = convert(out);
      av_frame_unref(frame_.get());
      if (!why.empty()) return why;
    }
  }

  std::string convert(std::vector<float>& out) {
    // A decoder may change its output mid-stream (a damaged or joined file): a resampler fed
    // frames of another layout or format reads planes that are not there, so what the old one
    // holds is taken and a new one opened.
    if (swr_ && !resamplerTakes(*frame_)) {
      if (std::string why = flushResampler(out); !why.empty()) return why;
      swr_.reset();
    }
    if (!swr_) {
      if (std::string why = openResampler(); !why.empty()) return why;
    }
    int capacity = swr_get_out_samples(swr_.get(), frame_->nb_samples);
    if (capacity < 0) return errorText(capacity);
    return append(out, const_cast<const std::uint8_t**>(frame_->extended_data), frame_->nb_samples,
                  capacity);
  }

  std::string openResampler() {
    if (int err = openStereoResampler(*frame_, swr_); err < 0) return errorText(err);
    swrFormat_ = frame_->format;
    swrRate_ = frame_->sample_rate;
    av_channel_layout_uninit(&swrLayout_);
    av_channel_layout_copy(&swrLayout_, &frame_->ch_layout);
    return {};
  }

  bool resamplerTakes(const AVFrame& f) const {
    return f.format == swrFormat_ && f.sample_rate == swrRate_ &&
           av_channel_layout_compare(&f.ch_layout, &swrLayout_) == 0;
  }

  std::string flushResampler(std::vector<float>& out) {
    if (!swr_) return {};
    int capacity = swr_get_out_samples(swr_.get(), 0);
    if (capacity <= 0) return {};
    return append(out, nullptr, 0, capacity);
  }

  std::string append(std::vector<float>& out, const std::uint8_t** in, int inFrames, int capacity) {
    std::size_t at = out.size();
    // One frame of a few bytes may declare millions of samples at a low rate: no more room is
    // made than the limit leaves (and a little over, to tell a sound that passes it).
    const std::int64_t left = maxFrames_ - static_cast<std::int64_t>(at / kOutputChannels);
    capacity = static_cast<int>(
        std::min<std::int64_t>(capacity, std::max<std::int64_t>(left, 0) + kPastLimitFrames));
    out.resize(at + static_cast<std::size_t>(capacity) * kOutputChannels);
    auto* dst = reinterpret_cast<std::uint8_t*>(out.data() + at);
    int made = swr_convert(swr_.get(), &dst, capacity, in, inFrames);
    if (made < 0) {
      out.resize(at);
      return errorText(made);
    }
    out.resize(at + static_cast<std::size_t>(made) * kOutputChannels);
    if (static_cast<std::int64_t>(out.size() / kOutputChannels) > maxFrames_)
      return std::string(kTooLong);
    return {};
  }

  static double declaredSeconds(const AVFormatContext& fmt, const AVStream& stream) {
    if (stream.duration != AV_NOPTS_VALUE && stream.duration > 0 && stream.time_base.den > 0)
      return static_cast<double>(stream.duration) * av_q2d(stream.time_base);
    if (fmt.duration != AV_NOPTS_VALUE && fmt.duration > 0)
      return static_cast<double>(fmt.duration) / AV_TIME_BASE;
    return 0;
  }

  MemoryReader reader_;
  std::unique_ptr<AVIOContext, IoContextFree> io_;
  std::unique_ptr<AVFormatContext, FormatFree> format_;
  CodecPtr codec_;
  FramePtr frame_;
  SwrPtr swr_;
  // What swr_ was opened for.
  int swrFormat_ = -1;
  int swrRate_ = 0;
  AVChannelLayout swrLayout_{};
  int stream_ = -1;
  std::int64_t maxFrames_;
};

}  // namespace

std::shared_ptr<const SoundData> SoundData::decode(std::span<const std::byte> bytes,
                                                   std::string_view name, double maxSeconds,
                                                   SoundDecodeReport* report) {
  // FFmpeg's notes on ordinary files (trimmed padding and the like) are not worth a line each;
  // its errors still reach stderr, and ours reach the debug log.
  static const bool quiet = [] {
    if (av_log_get_level() > AV_LOG_ERROR) av_log_set_level(AV_LOG_ERROR);
    return true;
  }();
  (void)quiet;
  std::vector<float> samples;
  std::string why;
  if (bytes.empty()) {
    why = "no bytes";
  } else {
    const double frames = std::max(0.0, maxSeconds) * kSampleRate;
    Decoder decoder(bytes, frames < 1e15 ? static_cast<std::int64_t>(frames) : INT64_C(1) << 50);
    why = decoder.run(samples);
  }
  const auto decodedFrames = static_cast<std::int64_t>(samples.size() / kOutputChannels);
  if (report) {
    report->seconds = static_cast<double>(decodedFrames) / kSampleRate;
    report->tooLong = why == Decoder::kTooLong;
  }
  if (why == Decoder::kTooLong) return nullptr;  // the caller says why it refuses the sound
  if (!why.empty()) {
    log("Error: cannot decode sound " + std::string(name) + ": " + why);
    return nullptr;
  }
  // Grown samples may hold up to twice their size; a sound kept for the module's life should not.
  if (samples.capacity() > samples.size() + samples.size() / 8) samples.shrink_to_fit();
  return std::make_shared<const SoundData>(std::move(samples), std::string(name));
}

}  // namespace lectern::rt
