#pragma once
// Turns decoded video pictures into the ARGB32 pictures the renderer draws, at the size they
// are shown at. A picture that changes size is scaled first in its own planar colours (a third
// of the bytes of ARGB32, and swscale's fastest scalers), then turned to ARGB32 at that size
// (swscale's unscaled colour conversion); one that keeps its size is only turned. The
// converter keeps its scalers and the scaled planes from one picture to the next, and the
// pixels of pictures that are gone for the next ones (a picture may outlive the converter).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "runtime/media/ffmpeg_ptr.h"

namespace lectern::rt {

class RasterPicture;

class VideoPictureConverter {
 public:
  // `f` at width x height (its own size when either is 0), smoothly scaled (bilinear) or to
  // the nearest pixel; null when it cannot be converted.
  std::shared_ptr<const RasterPicture> convert(const AVFrame& f, int width, int height,
                                               bool smooth);
  // Drops the scalers, the planes and the pixels kept for later pictures.
  void release();

  // Pixel buffers of one size, each used again once the picture that held it is gone.
  struct Pool {
    std::mutex mu;
    std::size_t bytes = 0;
    std::vector<std::unique_ptr<std::uint8_t[]>> spare;
  };

 private:
  bool scale(const AVFrame& f, int width, int height, bool smooth);

  std::shared_ptr<Pool> pool_ = std::make_shared<Pool>();
  SwsPtr resize_;
  SwsPtr toArgb_;
  FramePtr scaled_;
};

}  // namespace lectern::rt
