#pragma once
// Test videos made at test time with libavcodec: MPEG-4 pictures (a key frame every `keyEvery`
// frames) and, optionally, an AAC sine tone, in an MP4 file. Frame i is a flat grey whose level
// tells i back (shadeFrame), so a test can see which frame a view shows. A damaged sample keeps
// its container whole but carries noise in place of its pictures.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <numbers>
#include <stdexcept>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
}

namespace lectern::rt::testing {

struct SampleVideo {
  int width = 32;
  int height = 24;
  int fps = 10;
  int frames = 30;  // at most 36 (the grey levels run out)
  int keyEvery = 10;
  int bFrames = 0;  // pictures between two others that nothing refers to
  // With bFrames: those shown just before a key frame, but coded after it, may refer to the
  // group before it.
  bool openGroups = false;
  bool sound = true;
  bool pictures = true;
  bool damaged = false;
  double soundDelay = 0;          // seconds the sound starts after the pictures
  bool faststart = false;         // the index before the data, as files made to stream are
  const char* container = "mp4";  // as FFmpeg names its muxers
};

// The luma of frame i, and the frame that a decoded red (or green, or blue) level shows.
inline int sampleLuma(int frame) {
  return 16 + 6 * frame;
}
inline int shadeFrame(std::uint32_t argb) {
  double red = (argb >> 16) & 0xFF;
  return static_cast<int>(std::lround(red * 219.0 / 255.0 / 6.0));
}

namespace detail {

inline void check(int err, const char* what) {
  if (err < 0) throw std::runtime_error(std::string("sample video: ") + what);
}

struct Encoder {
  AVCodecContext* ctx = nullptr;
  AVStream* stream = nullptr;
  bool damage = false;
  std::uint32_t noise = 2463534242u;
  ~Encoder() { avcodec_free_context(&ctx); }

  void send(AVFormatContext* out, AVFrame* frame) {
    check(avcodec_send_frame(ctx, frame), "send frame");
    AVPacket* pkt = av_packet_alloc();
    while (avcodec_receive_packet(ctx, pkt) == 0) {
      if (damage) {
        check(av_packet_make_writable(pkt), "writable packet");
        for (int i = 0; i < pkt->size; ++i) {
          noise ^= noise << 13;
          noise ^= noise >> 17;
          noise ^= noise << 5;
          pkt->data[i] = static_cast<std::uint8_t>(noise >> 24);
        }
      }
      // A picture lasts one frame; without it the container would cut the last one off.
      if (pkt->duration == 0 && ctx->codec_type == AVMEDIA_TYPE_VIDEO) pkt->duration = 1;
      av_packet_rescale_ts(pkt, ctx->time_base, stream->time_base);
      pkt->stream_index = stream->index;
      check(av_interleaved_write_frame(out, pkt), "write packet");
    }
    av_packet_free(&pkt);
  }
};

inline void openEncoder(Encoder& e, AVFormatContext* out, const char* name) {
  const AVCodec* codec = avcodec_find_encoder_by_name(name);
  if (!codec) throw std::runtime_error(std::string("sample video: no encoder ") + name);
  e.ctx = avcodec_alloc_context3(codec);
  e.stream = avformat_new_stream(out, nullptr);
  if (!e.ctx || !e.stream) throw std::runtime_error("sample video: out of memory");
  if (out->oformat->flags & AVFMT_GLOBALHEADER) e.ctx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
}

inline void writePictureHeader(Encoder& video, AVFormatContext* out, const SampleVideo& sample) {
  openEncoder(video, out, "mpeg4");
  video.ctx->width = sample.width;
  video.ctx->height = sample.height;
  video.ctx->time_base = {1, sample.fps};
  video.ctx->framerate = {sample.fps, 1};
  video.ctx->pix_fmt = AV_PIX_FMT_YUV420P;
  video.ctx->gop_size = sample.keyEvery;
  video.ctx->max_b_frames = sample.bFrames;
  if (sample.bFrames > 0 && !sample.openGroups) {  // as H.264 encoders write them by default
    video.ctx->flags |= AV_CODEC_FLAG_CLOSED_GOP;
    av_opt_set_int(video.ctx, "sc_threshold", 1'000'000'000, AV_OPT_SEARCH_CHILDREN);
  }
  video.ctx->bit_rate = 400000;
  check(avcodec_open2(video.ctx, video.ctx->codec, nullptr), "open video encoder");
  check(avcodec_parameters_from_context(video.stream->codecpar, video.ctx), "video parameters");
  video.stream->time_base = video.ctx->time_base;
}

inline void writePictures(Encoder& video, AVFormatContext* out, const SampleVideo& sample) {
  AVFrame* frame = av_frame_alloc();
  frame->format = AV_PIX_FMT_YUV420P;
  frame->width = sample.width;
  frame->height = sample.height;
  check(av_frame_get_buffer(frame, 0), "picture buffer");
  for (int i = 0; i < sample.frames; ++i) {
    check(av_frame_make_writable(frame), "writable picture");
    for (int y = 0; y < sample.height; ++y)
      for (int x = 0; x < sample.width; ++x)
        frame->data[0][y * frame->linesize[0] + x] = static_cast<std::uint8_t>(sampleLuma(i));
    for (int p = 1; p < 3; ++p)
      for (int y = 0; y < sample.height / 2; ++y)
        for (int x = 0; x < sample.width / 2; ++x) frame->data[p][y * frame->linesize[p] + x] = 128;
    frame->pts = i;
    video.send(out, frame);
  }
  video.send(out, nullptr);
  av_frame_free(&frame);
}

}  // namespace detail

// Writes `sample` to `path` (an .mp4 file, unless it names another container).
inline void writeSampleVideo(const std::filesystem::path& path, const SampleVideo& sample) {
  using namespace detail;
  if (av_log_get_level() > AV_LOG_ERROR) av_log_set_level(AV_LOG_ERROR);  // the encoders' notes
  AVFormatContext* out = nullptr;
  check(avformat_alloc_output_context2(&out, nullptr, sample.container, path.c_str()), "container");
  Encoder video, audio;
  if (sample.pictures) writePictureHeader(video, out, sample);
  video.damage = sample.damaged;
  if (sample.sound) {
    openEncoder(audio, out, "aac");
    audio.ctx->sample_fmt = AV_SAMPLE_FMT_FLTP;
    audio.ctx->sample_rate = 44100;
    av_channel_layout_default(&audio.ctx->ch_layout, 2);
    audio.ctx->bit_rate = 96000;
    audio.ctx->time_base = {1, 44100};
    check(avcodec_open2(audio.ctx, audio.ctx->codec, nullptr), "open audio encoder");
    check(avcodec_parameters_from_context(audio.stream->codecpar, audio.ctx), "audio parameters");
    audio.stream->time_base = audio.ctx->time_base;
  }
  check(avio_open(&out->pb, path.c_str(), AVIO_FLAG_WRITE), "open file");
  AVDictionary* options = nullptr;
  if (sample.faststart) av_dict_set(&options, "movflags", "+faststart", 0);
  const int header = avformat_write_header(out, &options);
  av_dict_free(&options);
  check(header, "header");

  if (sample.pictures) writePictures(video, out, sample);

  if (sample.sound) {
    AVFrame* chunk = av_frame_alloc();
    chunk->format = AV_SAMPLE_FMT_FLTP;
    chunk->sample_rate = 44100;
    av_channel_layout_copy(&chunk->ch_layout, &audio.ctx->ch_layout);
    chunk->nb_samples = audio.ctx->frame_size;
    check(av_frame_get_buffer(chunk, 0), "sound buffer");
    std::int64_t total = static_cast<std::int64_t>(sample.frames) * 44100 / sample.fps;
    for (std::int64_t at = 0; at < total; at += chunk->nb_samples) {
      check(av_frame_make_writable(chunk), "writable sound");
      for (int c = 0; c < 2; ++c) {
        auto* s = reinterpret_cast<float*>(chunk->data[c]);
        for (int i = 0; i < chunk->nb_samples; ++i)
          s[i] = 0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * 440.0 *
                                                    static_cast<double>(at + i) / 44100.0));
      }
      chunk->pts = at + std::llround(sample.soundDelay * 44100);
      audio.send(out, chunk);
    }
    audio.send(out, nullptr);
    av_frame_free(&chunk);
  }
  check(av_write_trailer(out), "trailer");
  avio_closep(&out->pb);
  avformat_free_context(out);
}

}  // namespace lectern::rt::testing
