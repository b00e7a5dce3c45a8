#pragma once
// Turns decoded video pictures into the ARGB32 pictures the renderer draws, at the size they
// are shown at. A picture in 8-bit 4:2:0 planes (nearly every film) that changes size is scaled
// first in its planes (a third of the bytes of ARGB32) and then turned to ARGB32 at that size,
// both with libyuv's vector code (several times as fast as swscale at these steps); one that
// keeps its size is only turned. Pictures of other layouts go through swscale in one pass. The
// converter keeps its scaler and the scaled planes from one picture to the next, and the pixels
// of pictures that are gone for the next ones (a picture may outlive the converter).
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
  // Scales `f` (4:2:0 planes) into scaled_.
  bool scale420(const AVFrame& f, int width, int height, bool smooth);
  // Any other layout, scaled and turned by swscale straight into `pixels`.
  bool convertOther(const AVFrame& f, int width, int height, bool smooth, std::uint8_t* pixels,
                    int stride);

  std::shared_ptr<Pool> pool_ = std::make_shared<Pool>();
  SwsPtr other_;
  FramePtr scaled_;
};

}  // namespace lectern::rt
