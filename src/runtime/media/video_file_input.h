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

  // Opens `path` and reads its stream information. `why` gets the reason of a failure.
  Outcome open(const std::filesystem::path& path, std::string& why);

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
