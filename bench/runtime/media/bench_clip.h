#pragma once
// Video files for the video benchmarks, encoded at bench time with libavcodec: H.264 pictures
// (libx264) of a moving, textured scene that costs a decoder about what filmed lessons do, and
// an AAC tone, in an MP4 file. Nothing is downloaded; the files go in the temporary folder and
// are removed when the program ends.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
}

namespace lectern::bench {

struct ClipShape {
  int width = 1920;
  int height = 1080;
  int fps = 30;
  double seconds = 10;
  double keyEverySeconds = 2;
  std::int64_t bitRate = 8'000'000;
  bool sound = true;
  // Texture and grain that change every frame (true), or a plain scene that encodes at once
  // (false: for clips whose length matters, not their pictures).
  bool detailed = true;
};

namespace clip_detail {

inline void check(int err, const char* what) {
  if (err < 0) throw std::runtime_error(std::string("bench clip: ") + what);
}

struct Encoder {
  AVCodecContext* ctx = nullptr;
  AVStream* stream = nullptr;
  AVPacket* pkt = av_packet_alloc();
  ~Encoder() {
    av_packet_free(&pkt);
    avcodec_free_context(&ctx);
  }
  void send(AVFormatContext* out, AVFrame* frame) {
    check(avcodec_send_frame(ctx, frame), "send frame");
    while (avcodec_receive_packet(ctx, pkt) == 0) {
      av_packet_rescale_ts(pkt, ctx->time_base, stream->time_base);
      pkt->stream_index = stream->index;
      check(av_interleaved_write_frame(out, pkt), "write packet");
    }
  }
};

// A fixed plane of grain; each frame reads it at another offset, so no two frames match.
inline const std::vector<std::uint8_t>& grain() {
  static const std::vector<std::uint8_t> g = [] {
    std::vector<std::uint8_t> v(1 << 22);
    std::uint32_t s = 2463534242u;
    for (auto& b : v) {
      s ^= s << 13;
      s ^= s >> 17;
      s ^= s << 5;
      b = static_cast<std::uint8_t>(s >> 24);
    }
    return v;
  }();
  return g;
}

inline void drawPicture(AVFrame* f, int i, const ClipShape& c) {
  const auto& g = grain();
  const std::size_t mask = g.size() - 1;
  const int w = c.width, h = c.height;
  const int pan = i * 7;  // the scene drifts to the left
  for (int y = 0; y < h; ++y) {
    std::uint8_t* row = f->data[0] + static_cast<std::ptrdiff_t>(y) * f->linesize[0];
    const std::size_t at =
        (static_cast<std::size_t>(y) * 2053 + static_cast<std::size_t>(i) * 7919);
    for (int x = 0; x < w; ++x) {
      const int u = x + pan;
      int v = 40 + ((u / 3 + y / 2) & 127);  // diagonal bands
      if (c.detailed) {
        // Blocks of texture that move with the scene, and a fine grain that does not.
        if (((u >> 6) + (y >> 6)) & 1)
          v += (g[(static_cast<std::size_t>(u) * 31 + y * 977) & mask] >> 3);
        v += (g[(at + static_cast<std::size_t>(x)) & mask] >> 5) - 4;
      }
      row[x] = static_cast<std::uint8_t>(std::clamp(v, 16, 235));
    }
  }
  for (int p = 1; p < 3; ++p)
    for (int y = 0; y < h / 2; ++y) {
      std::uint8_t* row = f->data[p] + static_cast<std::ptrdiff_t>(y) * f->linesize[p];
      for (int x = 0; x < w / 2; ++x)
        row[x] = static_cast<std::uint8_t>(128 + (p == 1 ? 1 : -1) * (((x + pan / 2) >> 4) & 31));
    }
}

}  // namespace clip_detail

// Writes a clip of the given shape to `path` (an .mp4 file).
inline void writeClip(const std::filesystem::path& path, const ClipShape& shape) {
  using namespace clip_detail;
  if (av_log_get_level() > AV_LOG_ERROR) av_log_set_level(AV_LOG_ERROR);
  AVFormatContext* out = nullptr;
  check(avformat_alloc_output_context2(&out, nullptr, "mp4", path.c_str()), "container");
  Encoder video, audio;
  const AVCodec* h264 = avcodec_find_encoder_by_name("libx264");
  if (!h264) throw std::runtime_error("bench clip: FFmpeg has no libx264 encoder");
  video.ctx = avcodec_alloc_context3(h264);
  video.stream = avformat_new_stream(out, nullptr);
  video.ctx->width = shape.width;
  video.ctx->height = shape.height;
  video.ctx->time_base = {1, shape.fps};
  video.ctx->framerate = {shape.fps, 1};
  video.ctx->pix_fmt = AV_PIX_FMT_YUV420P;
  video.ctx->gop_size = static_cast<int>(std::lround(shape.keyEverySeconds * shape.fps));
  video.ctx->keyint_min = video.ctx->gop_size;
  video.ctx->bit_rate = shape.bitRate;
  if (out->oformat->flags & AVFMT_GLOBALHEADER) video.ctx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  av_opt_set(video.ctx->priv_data, "preset", shape.detailed ? "veryfast" : "ultrafast", 0);
  av_opt_set(video.ctx->priv_data, "x264-params", "scenecut=0", 0);  // key frames only on time
  check(avcodec_open2(video.ctx, h264, nullptr), "open video encoder");
  check(avcodec_parameters_from_context(video.stream->codecpar, video.ctx), "video parameters");
  video.stream->time_base = video.ctx->time_base;

  if (shape.sound) {
    audio.ctx = avcodec_alloc_context3(avcodec_find_encoder_by_name("aac"));
    audio.stream = avformat_new_stream(out, nullptr);
    audio.ctx->sample_fmt = AV_SAMPLE_FMT_FLTP;
    audio.ctx->sample_rate = 44100;
    av_channel_layout_default(&audio.ctx->ch_layout, 2);
    audio.ctx->bit_rate = 128000;
    audio.ctx->time_base = {1, 44100};
    if (out->oformat->flags & AVFMT_GLOBALHEADER) audio.ctx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    check(avcodec_open2(audio.ctx, audio.ctx->codec, nullptr), "open audio encoder");
    check(avcodec_parameters_from_context(audio.stream->codecpar, audio.ctx), "audio parameters");
    audio.stream->time_base = audio.ctx->time_base;
  }
  check(avio_open(&out->pb, path.c_str(), AVIO_FLAG_WRITE), "open file");
  check(avformat_write_header(out, nullptr), "header");

  AVFrame* picture = av_frame_alloc();
  picture->format = AV_PIX_FMT_YUV420P;
  picture->width = shape.width;
  picture->height = shape.height;
  check(av_frame_get_buffer(picture, 0), "picture buffer");
  AVFrame* chunk = nullptr;
  if (shape.sound) {
    chunk = av_frame_alloc();
    chunk->format = AV_SAMPLE_FMT_FLTP;
    chunk->sample_rate = 44100;
    av_channel_layout_copy(&chunk->ch_layout, &audio.ctx->ch_layout);
    chunk->nb_samples = audio.ctx->frame_size;
    check(av_frame_get_buffer(chunk, 0), "sound buffer");
  }
  const int frames = static_cast<int>(std::lround(shape.seconds * shape.fps));
  const auto samples = static_cast<std::int64_t>(std::llround(shape.seconds * 44100));
  std::int64_t soundAt = 0;
  for (int i = 0; i < frames; ++i) {
    check(av_frame_make_writable(picture), "writable picture");
    drawPicture(picture, i, shape);
    picture->pts = i;
    video.send(out, picture);
    // The sound up to the end of this picture, interleaved with it in the file.
    const std::int64_t until =
        std::min(samples, (static_cast<std::int64_t>(i) + 1) * 44100 / shape.fps);
    while (chunk && soundAt < until) {
      check(av_frame_make_writable(chunk), "writable sound");
      for (int ch = 0; ch < 2; ++ch) {
        auto* s = reinterpret_cast<float*>(chunk->data[ch]);
        for (int k = 0; k < chunk->nb_samples; ++k)
          s[k] = 0.3f * static_cast<float>(std::sin(2 * std::numbers::pi * 440.0 *
                                                    static_cast<double>(soundAt + k) / 44100.0));
      }
      chunk->pts = soundAt;
      audio.send(out, chunk);
      soundAt += chunk->nb_samples;
    }
  }
  video.send(out, nullptr);
  if (chunk) audio.send(out, nullptr);
  av_frame_free(&picture);
  av_frame_free(&chunk);
  check(av_write_trailer(out), "trailer");
  avio_closep(&out->pb);
  avformat_free_context(out);
}

// A clip written on first use and removed when the program ends.
class TempClip {
 public:
  TempClip(std::string name, const ClipShape& shape)
      : path_(std::filesystem::temp_directory_path() / ("lectern-bench-" + name + ".mp4")) {
    writeClip(path_, shape);
  }
  ~TempClip() {
    std::error_code ec;
    std::filesystem::remove(path_, ec);
  }
  TempClip(const TempClip&) = delete;
  TempClip& operator=(const TempClip&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace lectern::bench
