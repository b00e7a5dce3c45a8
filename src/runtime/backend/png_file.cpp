/*
 * Streams a cairo image surface through stdio into a PNG file, so that failures of writing and of
 * closing both reach the caller.
 */
#include "runtime/backend/png_file.h"

#include <cstdio>
#include <memory>

namespace lectern::rt {
namespace {

struct FileClose {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

cairo_status_t writeChunk(void* closure, const unsigned char* data, unsigned int length) {
  auto* f = static_cast<std::FILE*>(closure);
  // A short write, as on a full disk, makes cairo stop with an error.
  return std::fwrite(data, 1, length, f) == length ? CAIRO_STATUS_SUCCESS
                                                   : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

bool writePng(cairo_surface_t* image, const std::string& path, std::string& error) {
  if (!image || cairo_surface_status(image) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_get_type(image) != CAIRO_SURFACE_TYPE_IMAGE) {
    error = "no picture to write";
    return false;
  }
  cairo_surface_flush(image);
  std::unique_ptr<std::FILE, FileClose> file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    error = "cannot write " + path;
    return false;
  }
  cairo_status_t st = cairo_surface_write_to_png_stream(image, writeChunk, file.get());
  // Closed by hand, since buffered bytes may fail only now; release() keeps FileClose from closing
  // it twice.
  bool closed = std::fclose(file.release()) == 0;
  if (st != CAIRO_STATUS_SUCCESS || !closed) {
    error = "cannot write " + path + ": " + cairo_status_to_string(st);
    // Leaves no half-written picture behind.
    std::remove(path.c_str());
    return false;
  }
  return true;
}

}  // namespace lectern::rt
