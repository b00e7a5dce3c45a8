#pragma once
// An FFmpeg demuxer over one local file that we open ourselves, in a container the book's
// videos come in (local_demuxer.h): FFmpeg never sees a name it could take for a protocol
// ("http:", "concat:", ...) and opens no other resource that the file names.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

extern "C" {
#include <libavutil/avutil.h>
struct AVFormatContext;
struct AVIOContext;
}

namespace lectern::rt {

class VideoFileInput {
 public:
  enum class Outcome { Opened, NotFound, NotMedia };

  VideoFileInput() = default;
  ~VideoFileInput();
  VideoFileInput(const VideoFileInput&) = delete;
  VideoFileInput& operator=(const VideoFileInput&) = delete;

  // Opens `path` and reads its stream information. `why` gets the reason of a failure. With
  // `onlyKind`, a file whose header already tells every stream's place on the timeline (MP4 and
  // QuickTime) reads the details of that kind of stream only: finding those of H.264 pictures
  // alone costs the decoding of several of them.
  Outcome open(const std::filesystem::path& path, std::string& why,
               AVMediaType onlyKind = AVMEDIA_TYPE_UNKNOWN);

  AVFormatContext* format() const { return format_; }
  std::int64_t fileSize() const { return size_; }

 private:
  static int read(void* opaque, std::uint8_t* buf, int size);
  static std::int64_t seek(void* opaque, std::int64_t offset, int whence);
  void release();

  std::FILE* file_ = nullptr;
  std::int64_t size_ = 0;
  AVIOContext* io_ = nullptr;
  AVFormatContext* format_ = nullptr;
};

// The text of an FFmpeg error code.
std::string ffmpegErrorText(int err);

}  // namespace lectern::rt
