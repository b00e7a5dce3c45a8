// Writes one of the sample book's video files: a small MPEG-4 picture with a short sound track in
// AAC, in an MP4 file.
//   g++ -std=c++20 video.cpp -o video $(pkg-config --cflags --libs libavformat libavcodec
//   libavutil)
//   ./video OUT.mp4 VARIANT
// VARIANT 1 or 2: a sun crossing the sky over a bouncing ball, with a tune (two colourings);
// 3: the morning song's notes passing on a staff, a ball hopping from note to note, sung by a
// recorder; 4: a conductor's baton beating four in a bar, a click on each beat; 5: a metronome
// swinging, ticking on each swing.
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

// The morning song: (semitones above middle C, beats), one beat 0.375 s (16 beats, 6 s).
const std::vector<std::pair<int, int>> kSong = {{0, 1}, {4, 1}, {7, 1}, {4, 1}, {5, 1},
                                                {9, 1}, {7, 2}, {4, 1}, {7, 1}, {12, 1},
                                                {9, 1}, {7, 1}, {4, 1}, {0, 2}};
constexpr double kSongBeat = 0.375;

// A note's line-or-space step on the treble staff (0 = middle C, one ledger line below).
int staffStep(int semitones) {
  static const int steps[] = {0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};
  return steps[semitones % 12] + 7 * (semitones / 12);
}

double segmentDistance(double x, double y, double x0, double y0, double x1, double y1) {
  const double dx = x1 - x0, dy = y1 - y0;
  const double t = std::clamp(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy));
}

Rgb staffPixel(int x, int y, int frame) {
  const double t = static_cast<double>(frame) / kFps;
  Rgb c{0.99, 0.96, 0.89};
  const int top = 50, gap = 14;  // five lines from y 50 to 106
  for (int k = 0; k < 5; ++k)
    if (y == top + k * gap || y == top + k * gap + 1) c = {0.36, 0.29, 0.23};
  // Notes scroll left past the playhead at x 90, 40 pixels a beat.
  const double speed = 40 / kSongBeat;
  double beatAt = 0;
  for (const auto& [semi, beats] : kSong) {
    const double nx = 90 + (beatAt * kSongBeat - t) * speed + 20;
    const double ny = top + 4 * gap + gap - staffStep(semi) * gap / 2.0;
    const bool now = t >= beatAt * kSongBeat && t < (beatAt + beats) * kSongBeat;
    const Rgb ink = now ? Rgb{0.85, 0.3, 0.25} : Rgb{0.23, 0.23, 0.23};
    const double ex = (x - nx) / 7.5, ey = (y - ny) / 5.5;
    const double r2 = ex * ex + ey * ey;
    if (r2 < 1 && (beats == 1 || r2 > 0.35)) c = ink;  // a half note's head is hollow
    if (x >= nx + 6 && x <= nx + 7 && y <= ny && y >= ny - 36) c = ink;
    if (semi == 0 && y >= ny - 1 && y <= ny && std::abs(x - nx) < 12) c = ink;
    beatAt += beats;
  }
  // The playhead and the ball that hops onto each note as it is sung.
  if (x >= 109 && x <= 110 && y > 30 && y < 150) c = {0.96, 0.7, 0.3};
  const double beatNow = t / kSongBeat;
  double startBeat = 0, hopY = 0;
  for (const auto& [semi, beats] : kSong) {
    if (beatNow < startBeat + beats || &semi == &kSong.back().first) {
      const double ny = top + 5 * gap - staffStep(semi) * gap / 2.0;
      const double p = std::clamp((beatNow - startBeat) / beats, 0.0, 1.0);
      hopY = ny - 14 - 30 * 4 * p * (1 - p);
      break;
    }
    startBeat += beats;
  }
  if (std::hypot(x - 110, y - hopY) < 7) c = {0.85, 0.3, 0.25};
  if (y > 160) c = {0.94, 0.63, 0.19};
  return c;
}

Rgb batonPixel(int x, int y, int frame) {
  const double t = static_cast<double>(frame) / kFps;
  const double beat = 0.5;
  Rgb c{0.12, 0.16, 0.3};
  if (y > 150) c = {0.45, 0.25, 0.15};  // the podium's edge
  // The four points of a four-beat pattern: down, left, right, up.
  const double px[4] = {160, 110, 220, 165}, py[4] = {130, 100, 100, 45};
  auto at = [&](double time, double& bx, double& by) {
    const double b = time / beat;
    const int k = static_cast<int>(b) % 4;
    const double p = b - std::floor(b);
    const double e = p * p * (3 - 2 * p);
    bx = px[(k + 3) % 4] + (px[k] - px[(k + 3) % 4]) * e;
    by = py[(k + 3) % 4] + (py[k] - py[(k + 3) % 4]) * e - 18 * std::sin(std::numbers::pi * p);
  };
  double bx, by;
  for (int k = 0; k < 4; ++k) {
    const bool lit = static_cast<int>(t / beat) % 4 == k;
    if (std::hypot(x - px[k], y - py[k]) < (lit ? 7 : 4))
      c = lit ? Rgb{1, 0.82, 0.4} : Rgb{0.4, 0.45, 0.6};
  }
  for (int k = 6; k >= 1; --k) {  // a fading trail
    at(std::max(0.0, t - k * 0.04), bx, by);
    if (std::hypot(x - bx, y - by) < 3) c = {0.5 + 0.06 * (6 - k), 0.55 + 0.05 * (6 - k), 0.8};
  }
  at(t, bx, by);
  // The baton from the hand (lower right) to its tip.
  if (segmentDistance(x, y, 260, 160, bx, by) < 1.6) c = {1, 1, 1};
  if (std::hypot(x - 262, y - 162) < 11) c = {0.96, 0.82, 0.69};
  if (std::hypot(x - bx, y - by) < 3.5) c = {1, 1, 1};
  return c;
}

Rgb metronomePixel(int x, int y, int frame) {
  const double t = static_cast<double>(frame) / kFps;
  Rgb c{0.98, 0.94, 0.85};
  if (y > 160) c = {0.85, 0.72, 0.52};
  // The body: a trapezoid from y 30 to 165, its face lighter.
  const double half = 20 + (y - 30) * 0.3;
  if (y >= 30 && y <= 165 && std::abs(x - 160) < half) c = {0.56, 0.29, 0.16};
  if (y >= 42 && y <= 140 && std::abs(x - 160) < half - 9) c = {0.95, 0.89, 0.77};
  for (int k = 0; k < 6; ++k)
    if (y == 50 + k * 14 && std::abs(x - 160) < 5) c = {0.56, 0.29, 0.16};
  // The pendulum swings from its pivot at (160, 140), once a beat (0.6 s).
  const double a = 0.45 * std::sin(std::numbers::pi * t / 0.6);
  const double tx = 160 + 100 * std::sin(a), ty = 140 - 100 * std::cos(a);
  if (segmentDistance(x, y, 160, 140, tx, ty) < 1.8) c = {0.2, 0.2, 0.2};
  const double wx = 160 + 60 * std::sin(a), wy = 140 - 60 * std::cos(a);
  if (std::abs(x - wx) < 7 && std::abs(y - wy) < 5) c = {0.75, 0.75, 0.78};
  if (std::hypot(x - 160, y - 140) < 4) c = {0.2, 0.2, 0.2};
  // A flash at each end of the swing, when the tick sounds.
  const double phase = std::fmod(t + 0.3, 0.6);
  if (phase < 0.12 && std::hypot(x - (std::sin(a) > 0 ? 270 : 50), y - 40) < 10) c = {1, 0.8, 0.3};
  return c;
}

Rgb pixel(int x, int y, int frame, int variant) {
  if (variant == 3) return staffPixel(x, y, frame);
  if (variant == 4) return batonPixel(x, y, frame);
  if (variant == 5) return metronomePixel(x, y, frame);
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

// The sound of variants 3 to 5 at time t.
double trackSample(double t, int variant) {
  if (variant == 3) {
    double beatAt = 0;
    for (const auto& [semi, beats] : kSong) {
      const double start = beatAt * kSongBeat, len = beats * kSongBeat;
      if (t < start + len) {
        const double in = t - start, hz = 261.63 * std::pow(2.0, semi / 12.0);
        const double env = std::min(1.0, in / 0.03) * std::min(1.0, (len - in) / 0.05);
        return 0.3 * env *
               (std::sin(2 * std::numbers::pi * hz * t) +
                0.2 * std::sin(4 * std::numbers::pi * hz * t));
      }
      beatAt += beats;
    }
    return 0;
  }
  const double beat = variant == 4 ? 0.5 : 0.6;
  const double shifted = variant == 5 ? t + 0.3 : t;
  const double in = std::fmod(shifted, beat);
  const bool accent = variant == 4 && static_cast<int>(shifted / beat) % 4 == 0;
  const double hz = accent ? 2400 : 1600;
  return (accent ? 0.5 : 0.35) * std::exp(-90 * in) * std::sin(2 * std::numbers::pi * hz * in);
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
        if (variant > 2) {
          s[i] = static_cast<float>(trackSample(t, variant));
          continue;
        }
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
