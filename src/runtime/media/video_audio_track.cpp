// The sound track of a video file: its own demuxer over the file, the first audio stream
// decoded and converted once by libswresample.
#include "runtime/media/video_audio_track.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/media/audio_format.h"
#include "runtime/media/sound_data.h"
#include "runtime/media/stereo_resampler.h"
#include "runtime/media/video_file_input.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

namespace lectern::rt {
namespace {

class TrackDecoder {
 public:
  TrackDecoder(AVFormatContext* fmt, int stream, double origin)
      : fmt_(fmt), stream_(stream), origin_(origin) {}

  bool run(const std::atomic<bool>& cancel, std::vector<float>& out) {
    AVStream* st = fmt_->streams[stream_];
    codec_ = openStreamDecoder(*st);
    if (!codec_) return false;
    PacketPtr packet(av_packet_alloc());
    frame_.reset(av_frame_alloc());
    if (!packet || !frame_) return false;
    timeBase_ = av_q2d(st->time_base);
    while (!cancel.load(std::memory_order_relaxed)) {
      int err = av_read_frame(fmt_, packet.get());
      if (err < 0) break;  // the end, or a damaged tail: keep what was decoded
      if (packet->stream_index == stream_) {
        avcodec_send_packet(codec_.get(), packet.get());  // a damaged packet loses its samples
        drain(out);
      }
      av_packet_unref(packet.get());
    }
    if (cancel.load()) return false;
    avcodec_send_packet(codec_.get(), nullptr);
    drain(out);
    if (swr_) append(out, nullptr, 0, swr_get_out_samples(swr_.get(), 0));
    return true;
  }

 private:
  void drain(std::vector<float>& out) {
    while (true) {
      int err = avcodec_receive_frame(codec_.get(), frame_.get());
      if (err == AVERROR(EAGAIN) || err == AVERROR_EOF) return;
      if (err < 0) {
        if (err == AVERROR_INVALIDDATA) continue;
        return;
      }
      if (!swr_ && !openResampler(out)) {
        av_frame_unref(frame_.get());
        return;
      }
      append(out, const_cast<const std::uint8_t**>(frame_->extended_data), frame_->nb_samples,
             swr_get_out_samples(swr_.get(), frame_->nb_samples));
      av_frame_unref(frame_.get());
    }
  }

  // Opens the converter on the first frame and lines the track up with the video's clock.
  bool openResampler(std::vector<float>& out) {
    if (openStereoResampler(*frame_, swr_) < 0) return false;
    std::int64_t pts = frame_->best_effort_timestamp;
    if (pts != AV_NOPTS_VALUE) {
      std::int64_t lead = msToFrames((static_cast<double>(pts) * timeBase_ - origin_) * 1000.0);
      if (lead > 0) out.assign(static_cast<std::size_t>(lead) * kOutputChannels, 0.0f);
      dropFrames_ = lead < 0 ? -lead : 0;
    }
    return true;
  }

  void append(std::vector<float>& out, const std::uint8_t** in, int inFrames, int capacity) {
    if (capacity <= 0) return;
    std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(capacity) * kOutputChannels);
    auto* dst = reinterpret_cast<std::uint8_t*>(out.data() + at);
    int made = swr_convert(swr_.get(), &dst, capacity, in, inFrames);
    if (made < 0) made = 0;
    out.resize(at + static_cast<std::size_t>(made) * kOutputChannels);
    if (dropFrames_ > 0) {
      auto drop = std::min<std::int64_t>(dropFrames_, made);
      out.erase(out.begin() + static_cast<std::ptrdiff_t>(at),
                out.begin() + static_cast<std::ptrdiff_t>(at + drop * kOutputChannels));
      dropFrames_ -= drop;
    }
  }

  AVFormatContext* fmt_;
  int stream_;
  double origin_;
  double timeBase_ = 0;
  std::int64_t dropFrames_ = 0;
  CodecPtr codec_;
  FramePtr frame_;
  SwrPtr swr_;
};

}  // namespace

double videoTimelineOrigin(const AVFormatContext* format) {
  if (!format || format->start_time == AV_NOPTS_VALUE) return 0;
  return static_cast<double>(format->start_time) / AV_TIME_BASE;
}

std::shared_ptr<const SoundData> decodeVideoSound(const std::filesystem::path& path,
                                                  const std::atomic<bool>& cancel) {
  VideoFileInput input;
  std::string why;
  if (input.open(path, why) != VideoFileInput::Outcome::Opened) return nullptr;
  AVFormatContext* fmt = input.format();
  int stream = av_find_best_stream(fmt, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  if (stream < 0) return nullptr;
  for (unsigned i = 0; i < fmt->nb_streams; ++i) {
    if (static_cast<int>(i) != stream) fmt->streams[i]->discard = AVDISCARD_ALL;
  }
  std::vector<float> samples;
  TrackDecoder decoder(fmt, stream, videoTimelineOrigin(fmt));
  if (!decoder.run(cancel, samples) || samples.empty()) return nullptr;
  return std::make_shared<const SoundData>(std::move(samples), path.filename().string());
}

}  // namespace lectern::rt
