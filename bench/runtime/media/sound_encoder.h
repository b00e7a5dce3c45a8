/*
 * Samples travel from a SampleBuffer through putSample into codec frames, then as packets through
 * the muxer into a MemoryWriter, whose bytes are the result. encodeSound drives that path in a
 * fixed order: open the encoder, write the header, send the frames, drain the encoder, write the
 * trailer, flush. The muxer reaches the MemoryWriter only through its two static callbacks, so the
 * writer has to outlive the I/O context. FFmpeg errors passed to check become exceptions.
 */
#pragma once
// Encodes generated samples into a sound file in memory with FFmpeg. The benchmark makes its long
// OGG with it, and tests/data/sounds/make_test_sounds.cpp writes the small test files with it;
// the program itself never encodes sound.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

namespace lectern::bench {

// Interleaved samples in -1..1: `channels` per frame at `rate` frames per second.
struct SampleBuffer {
  std::vector<float> samples;
  int channels = 1;
  int rate = 44100;
};

// A sine tone of `hz` at `amplitude`, the same on every channel.
inline SampleBuffer sineTone(double seconds, double hz, double amplitude, int channels, int rate) {
  SampleBuffer b{{}, channels, rate};
  auto frames = static_cast<std::size_t>(std::llround(seconds * rate));
  b.samples.resize(frames * static_cast<std::size_t>(channels));
  for (std::size_t i = 0; i < frames; ++i) {
    auto v =
        static_cast<float>(amplitude * std::sin(2 * M_PI * hz * static_cast<double>(i) / rate));
    for (int c = 0; c < channels; ++c) b.samples[i * static_cast<std::size_t>(channels) + c] = v;
  }
  return b;
}

namespace detail {

// Acts as a growable file with a cursor. Writes land at `pos`, not at the end, so a muxer can seek
// back and patch a header it wrote earlier.
struct MemoryWriter {
  std::vector<std::byte> bytes;
  std::int64_t pos = 0;

  static int write(void* opaque, std::uint8_t* buf, int size) {
    auto* self = static_cast<MemoryWriter*>(opaque);
    auto end = static_cast<std::size_t>(self->pos) + static_cast<std::size_t>(size);
    // Grows only when the write passes the end: with 100 bytes held, 10 bytes at 40 overwrite in
    // place, while 10 at 95 extend the buffer to 105.
    if (self->bytes.size() < end) self->bytes.resize(end);
    std::memcpy(self->bytes.data() + self->pos, buf, static_cast<std::size_t>(size));
    self->pos += size;
    return size;
  }
  static std::int64_t seek(void* opaque, std::int64_t offset, int whence) {
    auto* self = static_cast<MemoryWriter*>(opaque);
    auto size = static_cast<std::int64_t>(self->bytes.size());
    // AVSEEK_FORCE is a flag that may be combined with the mode, so it is masked off first.
    // AVSEEK_SIZE asks for the length and must leave the cursor alone.
    switch (whence & ~AVSEEK_FORCE) {
      case AVSEEK_SIZE:
        return size;
      case SEEK_SET:
        self->pos = offset;
        break;
      case SEEK_CUR:
        self->pos += offset;
        break;
      case SEEK_END:
        self->pos = size + offset;
        break;
      default:
        return -1;
    }
    return self->pos;
  }
};

inline void check(int err, const char* what) {
  if (err < 0)
    throw std::runtime_error(std::string("encode: ") + what + " failed (" + std::to_string(err) +
                             ")");
}

// Writes frame `i` of the source into the codec's sample layout.
inline void putSample(AVFrame* f, int index, int channel, float v) {
  v = std::clamp(v, -1.0f, 1.0f);
  auto fmt = static_cast<AVSampleFormat>(f->format);
  int ch = f->ch_layout.nb_channels;
  bool planar = av_sample_fmt_is_planar(fmt) != 0;
  // Planar formats keep one plane per channel, packed ones interleave in plane 0. In stereo, index
  // 3 of channel 1 is slot 3 of plane 1 when planar, and slot 3 * 2 + 1 = 7 when packed.
  int slot = planar ? index : index * ch + channel;
  std::uint8_t* plane = f->extended_data[planar ? channel : 0];
  // Mapping to the packed equivalent lets one case serve both layouts, since `slot` and `plane`
  // already account for the difference.
  switch (av_get_packed_sample_fmt(fmt)) {
    case AV_SAMPLE_FMT_FLT:
      reinterpret_cast<float*>(plane)[slot] = v;
      break;
    case AV_SAMPLE_FMT_S16:
      reinterpret_cast<std::int16_t*>(plane)[slot] =
          static_cast<std::int16_t>(std::lround(v * 32767));
      break;
    case AV_SAMPLE_FMT_S32:
      // Scaled in double: a float cannot hold 2147483647 and would round it up to 2147483648, past
      // the int32 range at full amplitude.
      reinterpret_cast<std::int32_t*>(plane)[slot] =
          static_cast<std::int32_t>(std::llround(static_cast<double>(v) * 2147483647.0));
      break;
    case AV_SAMPLE_FMT_U8:
      // Unsigned 8-bit sound is centred on 128, so -1, 0 and 1 become 1, 128 and 255.
      plane[slot] = static_cast<std::uint8_t>(std::lround(v * 127) + 128);
      break;
    default:
      throw std::runtime_error("encode: unsupported sample format");
  }
}

}  // namespace detail

// Encodes `in` with the named encoder (e.g. "libvorbis", "libmp3lame", "pcm_s16le", "pcm_u8")
// into the named container ("ogg", "mp3", "wav"), at `bitRate` where the codec takes one.
inline std::vector<std::byte> encodeSound(const SampleBuffer& in, const char* encoder,
                                          const char* container, std::int64_t bitRate = 64000) {
  const AVCodec* codec = avcodec_find_encoder_by_name(encoder);
  if (!codec) throw std::runtime_error(std::string("encode: no encoder ") + encoder);
  AVFormatContext* oc = nullptr;
  detail::check(avformat_alloc_output_context2(&oc, nullptr, container, nullptr), "container");
  AVCodecContext* cc = avcodec_alloc_context3(codec);
  AVStream* st = avformat_new_stream(oc, nullptr);
  av_channel_layout_default(&cc->ch_layout, in.channels);
  cc->sample_rate = in.rate;
  // Takes the first format the encoder lists; putSample throws if it has no case for it.
  cc->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
  cc->bit_rate = bitRate;
  cc->time_base = AVRational{1, in.rate};
  // Such containers store the codec's headers once, up front. The flag must be set before
  // avcodec_open2 to take effect.
  if (oc->oformat->flags & AVFMT_GLOBALHEADER) cc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  detail::check(avcodec_open2(cc, codec, nullptr), "open encoder");
  detail::check(avcodec_parameters_from_context(st->codecpar, cc), "parameters");
  // Only a request: writing the header may change the stream's time base, which is why packets are
  // rescaled later.
  st->time_base = cc->time_base;

  detail::MemoryWriter writer;
  constexpr int kBuf = 64 * 1024;
  auto* buf = static_cast<std::uint8_t*>(av_malloc(kBuf));
  oc->pb = avio_alloc_context(buf, kBuf, 1, &writer, nullptr, &detail::MemoryWriter::write,
                              &detail::MemoryWriter::seek);
  detail::check(avformat_write_header(oc, nullptr), "header");

  AVPacket* pkt = av_packet_alloc();
  // Writes out the packets that are ready; a nonzero result means that the encoder wants more
  // input, has ended or has failed. The interleaved write takes over the packet's data, leaving
  // `pkt` blank for the next turn.
  auto drain = [&] {
    while (avcodec_receive_packet(cc, pkt) == 0) {
      av_packet_rescale_ts(pkt, cc->time_base, st->time_base);
      pkt->stream_index = st->index;
      detail::check(av_interleaved_write_frame(oc, pkt), "write");
    }
  };
  const int total = static_cast<int>(in.samples.size() / static_cast<std::size_t>(in.channels));
  const bool anySize =
      (codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE) || cc->frame_size == 0;
  // Encoders with a fixed frame size must get exactly that many samples per channel, except in the
  // last frame. With chunks of 1024, 2,646,000 frames make 2,583 full chunks and a last one of
  // 1,008.
  const int chunk = anySize ? 1024 : cc->frame_size;
  AVFrame* frame = av_frame_alloc();
  for (int at = 0; at < total; at += chunk) {
    int n = std::min(chunk, total - at);
    // These fields are set on every pass because av_frame_unref below resets them, and
    // av_frame_get_buffer needs them to size the buffer.
    frame->nb_samples = n;
    frame->format = cc->sample_fmt;
    frame->sample_rate = cc->sample_rate;
    av_channel_layout_copy(&frame->ch_layout, &cc->ch_layout);
    detail::check(av_frame_get_buffer(frame, 0), "frame buffer");
    for (int i = 0; i < n; ++i)
      for (int c = 0; c < in.channels; ++c)
        detail::putSample(
            frame, i, c,
            in.samples[static_cast<std::size_t>(at + i) * static_cast<std::size_t>(in.channels) +
                       static_cast<std::size_t>(c)]);
    // The time base is one sample frame, so the position doubles as the timestamp.
    frame->pts = at;
    detail::check(avcodec_send_frame(cc, frame), "send frame");
    av_frame_unref(frame);
    drain();
  }
  // A null frame marks the end of input, so the encoder releases what it still holds; those
  // packets must be written before the trailer.
  avcodec_send_frame(cc, nullptr);
  drain();
  detail::check(av_write_trailer(oc), "trailer");
  avio_flush(oc->pb);

  av_frame_free(&frame);
  av_packet_free(&pkt);
  avcodec_free_context(&cc);
  // Frees the buffer through the context, as FFmpeg may have replaced the one allocated above.
  av_freep(&oc->pb->buffer);
  avio_context_free(&oc->pb);
  avformat_free_context(oc);
  // A member is not moved implicitly on return; without std::move the whole file would be copied.
  return std::move(writer.bytes);
}

}  // namespace lectern::bench
