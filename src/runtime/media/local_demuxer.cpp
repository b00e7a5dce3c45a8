#include "runtime/media/local_demuxer.h"

#include <cstddef>

#include "runtime/media/video_file_input.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/avstring.h>
#include <libavutil/dict.h>
#include <libavutil/mem.h>
}

namespace lectern::rt {
namespace {

// A container that names another resource (a reference, a playlist entry) does not get it.
int refuseNestedOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) {
  return AVERROR(EPERM);
}

// The first of the names FFmpeg gives a demuxer ("mov,mp4,m4a,..." -> "mov").
std::string firstName(const char* names) {
  std::string n = names ? names : "unknown";
  return n.substr(0, n.find(','));
}

// No one block FFmpeg allocates for a book's media comes near this (a 4K picture's plane is
// 9 MB, a 3-hour clip's index 30 MB), but a header may declare a tag or a table of gigabytes
// in a few bytes: past it the allocation fails, and with it the file.
constexpr std::size_t kLargestBlock = std::size_t{64} << 20;

}  // namespace

const char* mediaContainers(MediaKind kind) {
  return kind == MediaKind::Sound ? "wav,ogg,mp3" : "mov,mp4";
}

AVFormatContext* openLocalDemuxer(AVIOContext* io, MediaKind kind, std::string& why) {
  static const bool bounded = [] {
    av_max_alloc(kLargestBlock);
    return true;
  }();
  (void)bounded;
  const char* what = kind == MediaKind::Sound ? "not a sound file" : "not a media file";
  // The container is told from the bytes first, so that only an allowed demuxer ever runs.
  const AVInputFormat* format = nullptr;
  if (int err = av_probe_input_buffer2(io, &format, nullptr, nullptr, 0, 0); err < 0 || !format) {
    why = std::string(what) + " (" + ffmpegErrorText(err < 0 ? err : AVERROR_INVALIDDATA) + ")";
    return nullptr;
  }
  const char* allowed = mediaContainers(kind);
  if (av_match_list(format->name, allowed, ',') <= 0) {
    why = std::string(what) + " (" + firstName(format->name) + " data, not " +
          (kind == MediaKind::Sound ? "WAV, Ogg or MP3" : "MP4") + ")";
    return nullptr;
  }
  AVFormatContext* fmt = avformat_alloc_context();
  if (!fmt) {
    why = "out of memory";
    return nullptr;
  }
  fmt->pb = io;
  fmt->flags |= AVFMT_FLAG_CUSTOM_IO;
  fmt->io_open = &refuseNestedOpen;
  // Should a demuxer still reach for the network or a nested protocol, none is on its list.
  AVDictionary* options = nullptr;
  av_dict_set(&options, "format_whitelist", allowed, 0);
  av_dict_set(&options, "protocol_whitelist", "none", 0);
  int err = avformat_open_input(&fmt, nullptr, format, &options);  // fmt is freed on failure
  av_dict_free(&options);
  if (err < 0) {
    why = std::string(what) + " (" + ffmpegErrorText(err) + ")";
    return nullptr;
  }
  return fmt;
}

}  // namespace lectern::rt
