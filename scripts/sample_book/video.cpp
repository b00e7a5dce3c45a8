// Writes one of the sample book's video files: a small MPEG-4 picture of a sun crossing the sky
// over a bouncing ball, with a short tune in AAC, in an MP4 file.
//   g++ -std=c++20 video.cpp -o video $(pkg-config --cflags --libs libavformat libavcodec
//   libavutil)
//   ./video OUT.mp4 VARIANT        (VARIANT 1 or 2: colours and tune)
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

namespace {

constexpr int kW = 320, kH = 180, kFps = 12, kSeconds = 6;

void check(int err, const char* what) {
  if (err < 0) {
    std::fprintf(stderr, "video: %s failed\n", what);
    std::exit(1);
  }
}

struct Rgb {
  double r, g, b;
};

struct Encoder {
  AVCodecContext* ctx = nullptr;
  AVStream* stream = nullptr;
  void send(AVFormatContext* out, AVFrame* frame) {
    check(avcodec_send_frame(ctx, frame), "send");
    AVPacket* pkt = av_packet_alloc();
    while (avcodec_receive_packet(ctx, pkt) == 0) {
      if (pkt->duration == 0 && ctx->codec_type == AVMEDIA_TYPE_VIDEO) pkt->duration = 1;
      av_packet_rescale_ts(pkt, ctx->time_base, stream->time_base);
      pkt->stream_index = stream->index;
      check(av_interleaved_write_frame(out, pkt), "write");
    }
    av_packet_free(&pkt);
  }
};

Rgb pixel(int x, int y, int frame, int variant) {
  const double t = static_cast<double>(frame) / (kFps * kSeconds);
  const double sky = static_cast<double>(y) / kH;
  Rgb c = variant == 1 ? Rgb{0.45 + 0.3 * sky, 0.7 + 0.2 * sky, 0.95}
                       : Rgb{0.95, 0.6 + 0.3 * sky, 0.5 + 0.3 * sky};
  if (y > 140) c = variant == 1 ? Rgb{0.35, 0.7, 0.3} : Rgb{0.8, 0.7, 0.4};
  // The sun crosses the sky on an arc.
  const double sx = 30 + 260 * t, sy = 70 - 45 * std::sin(std::numbers::pi * t);
  if (std::hypot(x - sx, y - sy) < 18) c = {1.0, 0.85, 0.2};
  // The ball bounces on the grass, twice a second.
  const double phase = std::fmod(frame * 2.0 / kFps, 1.0);
  const double bx = 290 - 240 * t, by = 128 - 70 * 4 * phase * (1 - phase);
  if (std::hypot(x - bx, y - by) < 12) c = variant == 1 ? Rgb{0.9, 0.3, 0.3} : Rgb{0.3, 0.4, 0.9};
  return c;
}

void writePictures(Encoder& v, AVFormatContext* out, int variant) {
  AVFrame* f = av_frame_alloc();
  f->format = AV_PIX_FMT_YUV420P;
  f->width = kW;
  f->height = kH;
  check(av_frame_get_buffer(f, 0), "picture buffer");
  for (int i = 0; i < kFps * kSeconds; ++i) {
    check(av_frame_make_writable(f), "writable");
    std::vector<double> u(kW * kH), w(kW * kH);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const Rgb c = pixel(x, y, i, variant);
        const double luma = 16 + 65.5 * c.r + 128.6 * c.g + 25.0 * c.b;
        f->data[0][y * f->linesize[0] + x] = static_cast<std::uint8_t>(luma);
        u[y * kW + x] = 128 - 37.8 * c.r - 74.2 * c.g + 112 * c.b;
        w[y * kW + x] = 128 + 112 * c.r - 93.8 * c.g - 18.2 * c.b;
      }
    for (int y = 0; y < kH / 2; ++y)
      for (int x = 0; x < kW / 2; ++x) {
        const int at = 2 * y * kW + 2 * x;
        f->data[1][y * f->linesize[1] + x] = static_cast<std::uint8_t>(u[at]);
        f->data[2][y * f->linesize[2] + x] = static_cast<std::uint8_t>(w[at]);
      }
    f->pts = i;
    v.send(out, f);
  }
  v.send(out, nullptr);
  av_frame_free(&f);
}

void writeTune(Encoder& a, AVFormatContext* out, int variant) {
  // Do re mi do, do re mi do, mi fa so (rest), a note each half second.
  const std::vector<double> one = {261.6, 293.7, 329.6, 261.6, 261.6, 293.7,
                                   329.6, 261.6, 329.6, 349.2, 392.0, 0};
  AVFrame* chunk = av_frame_alloc();
  chunk->format = AV_SAMPLE_FMT_FLTP;
  chunk->sample_rate = 44100;
  av_channel_layout_copy(&chunk->ch_layout, &a.ctx->ch_layout);
  chunk->nb_samples = a.ctx->frame_size;
  check(av_frame_get_buffer(chunk, 0), "sound buffer");
  const std::int64_t total = static_cast<std::int64_t>(kSeconds) * 44100;
  for (std::int64_t at = 0; at < total; at += chunk->nb_samples) {
    check(av_frame_make_writable(chunk), "writable sound");
    for (int c = 0; c < 2; ++c) {
      auto* s = reinterpret_cast<float*>(chunk->data[c]);
      for (int i = 0; i < chunk->nb_samples; ++i) {
        const double t = static_cast<double>(at + i) / 44100.0;
        const std::size_t note = std::min<std::size_t>(static_cast<std::size_t>(t * 2), 11);
        const double hz = one[note] * (variant == 1 ? 1.0 : 1.5);
        const double in = std::fmod(t, 0.5);
        s[i] =
            static_cast<float>(0.3 * std::exp(-4 * in) * std::sin(2 * std::numbers::pi * hz * t));
      }
    }
    chunk->pts = at;
    a.send(out, chunk);
  }
  a.send(out, nullptr);
  av_frame_free(&chunk);
}

void open(Encoder& e, AVFormatContext* out, const char* name) {
  const AVCodec* codec = avcodec_find_encoder_by_name(name);
  if (!codec) check(-1, name);
  e.ctx = avcodec_alloc_context3(codec);
  e.stream = avformat_new_stream(out, nullptr);
  if (out->oformat->flags & AVFMT_GLOBALHEADER) e.ctx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: video OUT.mp4 VARIANT\n");
    return 2;
  }
  const int variant = std::stoi(argv[2]);
  AVFormatContext* out = nullptr;
  check(avformat_alloc_output_context2(&out, nullptr, "mp4", argv[1]), "container");
  Encoder v, a;
  open(v, out, "mpeg4");
  v.ctx->width = kW;
  v.ctx->height = kH;
  v.ctx->time_base = {1, kFps};
  v.ctx->framerate = {kFps, 1};
  v.ctx->pix_fmt = AV_PIX_FMT_YUV420P;
  v.ctx->gop_size = kFps * 2;
  v.ctx->max_b_frames = 0;
  v.ctx->bit_rate = 80000;
  check(avcodec_open2(v.ctx, v.ctx->codec, nullptr), "video encoder");
  check(avcodec_parameters_from_context(v.stream->codecpar, v.ctx), "video parameters");
  v.stream->time_base = v.ctx->time_base;
  open(a, out, "aac");
  a.ctx->sample_fmt = AV_SAMPLE_FMT_FLTP;
  a.ctx->sample_rate = 44100;
  av_channel_layout_default(&a.ctx->ch_layout, 2);
  a.ctx->bit_rate = 32000;
  a.ctx->time_base = {1, 44100};
  check(avcodec_open2(a.ctx, a.ctx->codec, nullptr), "audio encoder");
  check(avcodec_parameters_from_context(a.stream->codecpar, a.ctx), "audio parameters");
  a.stream->time_base = a.ctx->time_base;
  check(avio_open(&out->pb, argv[1], AVIO_FLAG_WRITE), "open file");
  check(avformat_write_header(out, nullptr), "header");
  writePictures(v, out, variant);
  writeTune(a, out, variant);
  check(av_write_trailer(out), "trailer");
  avio_closep(&out->pb);
  avcodec_free_context(&v.ctx);
  avcodec_free_context(&a.ctx);
  avformat_free_context(out);
  return 0;
}
