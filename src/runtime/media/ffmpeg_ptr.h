#pragma once
// Owning pointers for FFmpeg's objects, each released by its own free function.
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace lectern::rt {

struct AvCodecFree {
  void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct AvPacketFree {
  void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct AvFrameFree {
  void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct SwrFree {
  void operator()(SwrContext* s) const { swr_free(&s); }
};
struct SwsFree {
  void operator()(SwsContext* s) const { sws_freeContext(s); }
};

using CodecPtr = std::unique_ptr<AVCodecContext, AvCodecFree>;
using PacketPtr = std::unique_ptr<AVPacket, AvPacketFree>;
using FramePtr = std::unique_ptr<AVFrame, AvFrameFree>;
using SwrPtr = std::unique_ptr<SwrContext, SwrFree>;
using SwsPtr = std::unique_ptr<SwsContext, SwsFree>;

// A decoder opened for `stream`, with the stream's time base on its packets; null when the
// stream's codec is unknown or will not open. `threads`: how many it may use (0: as many as
// FFmpeg finds cores). `quiet`: its complaints about each damaged packet are not printed (the
// caller reports a file that does not decode itself).
inline CodecPtr openStreamDecoder(const AVStream& stream, int threads = 1, bool quiet = false) {
  const AVCodec* codec = avcodec_find_decoder(stream.codecpar->codec_id);
  if (!codec) return nullptr;
  CodecPtr ctx(avcodec_alloc_context3(codec));
  if (!ctx || avcodec_parameters_to_context(ctx.get(), stream.codecpar) < 0) return nullptr;
  ctx->pkt_timebase = stream.time_base;
  ctx->thread_count = threads;
  if (quiet) ctx->log_level_offset = AV_LOG_WARNING - AV_LOG_ERROR;  // below what is printed
  if (avcodec_open2(ctx.get(), codec, nullptr) < 0) return nullptr;
  return ctx;
}

}  // namespace lectern::rt
