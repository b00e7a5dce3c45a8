/*
 * Feeds FFmpeg's demuxer from a stdio file through two callbacks, read and seek. open() builds a
 * chain in order (file, I/O context with its buffer, format context) and on failure leaves what it
 * has built in the members; release(), run by the destructor and at the start of the next open(),
 * takes the chain down from the far end. The callbacks get the object's own address, so it must
 * not move while the file is open.
 */
#include "runtime/media/video_file_input.h"

#include <cerrno>
#include <string_view>
#include <system_error>

#include "runtime/media/local_demuxer.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/mem.h>
}

namespace lectern::rt {
namespace {

constexpr int kIoBufferSize = 64 * 1024;

}  // namespace

std::string ffmpegErrorText(int err) {
  char buf[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(err, buf, sizeof buf);
  return buf;
}

VideoFileInput::~VideoFileInput() {
  release();
}

void VideoFileInput::release() {
  // The format context goes first because it still points at io_, whose callbacks use file_.
  if (format_) avformat_close_input(&format_);
  if (io_) {
    av_freep(&io_->buffer);  // FFmpeg may have replaced the buffer we gave it
    avio_context_free(&io_);
  }
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

VideoFileInput::Outcome VideoFileInput::open(const std::filesystem::path& path, std::string& why,
                                             AVMediaType onlyKind) {
  release();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    why = "no such file";
    return Outcome::NotFound;
  }
  file_ = std::fopen(path.c_str(), "rb");
  if (!file_) {
    why = std::system_category().message(errno);
    return Outcome::NotFound;
  }
  auto size = std::filesystem::file_size(path, ec);
  size_ = ec ? 0 : static_cast<std::int64_t>(size);

  auto* buffer = static_cast<std::uint8_t*>(av_malloc(kIoBufferSize));
  if (!buffer) {
    why = "out of memory";
    return Outcome::NotMedia;
  }
  io_ = avio_alloc_context(buffer, kIoBufferSize, 0, this, &VideoFileInput::read, nullptr,
                           &VideoFileInput::seek);
  // Until the context exists nothing else owns the buffer; afterwards release() frees it through
  // io_.
  if (!io_) {
    av_free(buffer);
    why = "out of memory";
    return Outcome::NotMedia;
  }
  AVFormatContext* fmt = openLocalDemuxer(io_, MediaKind::Video, why);
  if (!fmt) return Outcome::NotMedia;
  format_ = fmt;
  const bool headerTimed = std::string_view(fmt->iformat->name).starts_with("mov,");
  // Discarding has to come before avformat_find_stream_info, which is where the costly probing
  // happens.
  if (onlyKind != AVMEDIA_TYPE_UNKNOWN && headerTimed) {
    for (unsigned i = 0; i < fmt->nb_streams; ++i)
      if (fmt->streams[i]->codecpar->codec_type != onlyKind)
        fmt->streams[i]->discard = AVDISCARD_ALL;
  }
  if (int err = avformat_find_stream_info(fmt, nullptr); err < 0) {
    why = ffmpegErrorText(err);
    return Outcome::NotMedia;
  }
  return Outcome::Opened;
}

int VideoFileInput::read(void* opaque, std::uint8_t* buf, int size) {
  auto* self = static_cast<VideoFileInput*>(opaque);
  std::size_t n = std::fread(buf, 1, static_cast<std::size_t>(size), self->file_);
  // A short read is handed on as it is; only an empty one is sorted into error or end.
  if (n == 0) return std::ferror(self->file_) ? AVERROR(EIO) : AVERROR_EOF;
  return static_cast<int>(n);
}

std::int64_t VideoFileInput::seek(void* opaque, std::int64_t offset, int whence) {
  auto* self = static_cast<VideoFileInput*>(opaque);
  int origin = SEEK_SET;
  // AVSEEK_FORCE is a flag FFmpeg may add to any origin, and AVSEEK_SIZE asks for the size without
  // moving.
  switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE:
      return self->size_;
    case SEEK_SET:
      break;
    case SEEK_CUR:
      origin = SEEK_CUR;
      break;
    case SEEK_END:
      origin = SEEK_END;
      break;
    default:
      return AVERROR(EINVAL);
  }
  // A read error left standing would make read() report a later plain end of file as EIO.
  std::clearerr(self->file_);
  if (fseeko(self->file_, static_cast<off_t>(offset), origin) != 0) return AVERROR(errno);
  return ftello(self->file_);
}

}  // namespace lectern::rt
