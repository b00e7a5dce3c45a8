#include "runtime/media/video_picture_converter.h"

#include <cairo.h>
#include <libyuv/convert_argb.h>
#include <libyuv/scale.h>

#include "runtime/graphics/cairo_ptr.h"
#include "runtime/graphics/raster_picture.h"

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixfmt.h>
}

namespace lectern::rt {
namespace {

// Spare buffers kept beyond those of the pictures queued and showing: enough for the queue to
// fill again without a new allocation.
constexpr std::size_t kSpares = 8;
// Swscale writes whole blocks of pixels, up to 60 bytes past the last one of a row (so, on the
// last row, past the end of the picture): every buffer has room to spare after the picture.
constexpr std::size_t kScalerSpareBytes = 256;

// A buffer of the pool, lent to one surface.
struct Loan {
  std::weak_ptr<VideoPictureConverter::Pool> pool;
  std::unique_ptr<std::uint8_t[]> pixels;
  std::size_t bytes;
};
const cairo_user_data_key_t kLoanKey{};

void giveBack(void* data) {
  std::unique_ptr<Loan> loan(static_cast<Loan*>(data));
  if (auto pool = loan->pool.lock()) {
    std::lock_guard lock(pool->mu);
    if (pool->bytes == loan->bytes && pool->spare.size() < kSpares)
      pool->spare.push_back(std::move(loan->pixels));
  }
}

// An ARGB32 surface over a buffer of the pool, which gets it back when the surface goes.
SurfacePtr pooledSurface(const std::shared_ptr<VideoPictureConverter::Pool>& pool, int width,
                         int height) {
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
  if (stride <= 0) return nullptr;
  const std::size_t bytes = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
  auto loan = std::make_unique<Loan>(Loan{pool, nullptr, bytes});
  {
    std::lock_guard lock(pool->mu);
    if (pool->bytes != bytes) {
      pool->spare.clear();
      pool->bytes = bytes;
    }
    if (!pool->spare.empty()) {
      loan->pixels = std::move(pool->spare.back());
      pool->spare.pop_back();
    }
  }
  if (!loan->pixels)
    loan->pixels = std::make_unique_for_overwrite<std::uint8_t[]>(bytes + kScalerSpareBytes);
  SurfacePtr surface(cairo_image_surface_create_for_data(loan->pixels.get(), CAIRO_FORMAT_ARGB32,
                                                         width, height, stride));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_set_user_data(surface.get(), &kLoanKey, loan.get(), giveBack) !=
          CAIRO_STATUS_SUCCESS)
    return nullptr;
  loan.release();  // the surface owns it now
  return surface;
}

}  // namespace

std::shared_ptr<const RasterPicture> VideoPictureConverter::convert(const AVFrame& f, int width,
                                                                    int height, bool smooth) {
  if (f.width <= 0 || f.height <= 0) return nullptr;
  if (width <= 0 || height <= 0) {
    width = f.width;
    height = f.height;
  }
  const auto format = static_cast<AVPixelFormat>(f.format);
  const bool planar420 = format == AV_PIX_FMT_YUV420P || format == AV_PIX_FMT_YUVJ420P;
  const AVFrame* from = &f;
  if (planar420 && (width != f.width || height != f.height)) {
    if (!scale420(f, width, height, smooth)) return nullptr;
    from = scaled_.get();
  }
  SurfacePtr surface = pooledSurface(pool_, width, height);
  if (!surface) return nullptr;
  cairo_surface_flush(surface.get());
  std::uint8_t* pixels = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  if (planar420) {
    // Cairo's ARGB32 is libyuv's ARGB on a little-endian machine (B, G, R, A in memory).
    const auto toArgb = format == AV_PIX_FMT_YUVJ420P ? libyuv::J420ToARGB : libyuv::I420ToARGB;
    if (toArgb(from->data[0], from->linesize[0], from->data[1], from->linesize[1], from->data[2],
               from->linesize[2], pixels, stride, width, height) != 0)
      return nullptr;
  } else if (!convertOther(f, width, height, smooth, pixels, stride)) {
    return nullptr;
  }
  cairo_surface_mark_dirty(surface.get());
  return std::make_shared<const RasterPicture>(std::move(surface));
}

bool VideoPictureConverter::scale420(const AVFrame& f, int width, int height, bool smooth) {
  if (!scaled_ || scaled_->width != width || scaled_->height != height) {
    scaled_.reset(av_frame_alloc());
    if (!scaled_) return false;
    scaled_->format = AV_PIX_FMT_YUV420P;
    scaled_->width = width;
    scaled_->height = height;
    if (av_frame_get_buffer(scaled_.get(), 0) < 0) {
      scaled_.reset();
      return false;
    }
  }
  // The box filter averages every source pixel when a picture shrinks to less than half, and
  // libyuv turns it into a bilinear one otherwise.
  return libyuv::I420Scale(f.data[0], f.linesize[0], f.data[1], f.linesize[1], f.data[2],
                           f.linesize[2], f.width, f.height, scaled_->data[0], scaled_->linesize[0],
                           scaled_->data[1], scaled_->linesize[1], scaled_->data[2],
                           scaled_->linesize[2], width, height,
                           smooth ? libyuv::kFilterBox : libyuv::kFilterNone) == 0;
}

bool VideoPictureConverter::convertOther(const AVFrame& f, int width, int height, bool smooth,
                                         std::uint8_t* pixels, int stride) {
  other_.reset(sws_getCachedContext(
      other_.release(), f.width, f.height, static_cast<AVPixelFormat>(f.format), width, height,
      AV_PIX_FMT_RGB32, smooth ? SWS_BILINEAR : SWS_POINT, nullptr, nullptr, nullptr));
  if (!other_) return false;
  std::uint8_t* dst[4] = {pixels, nullptr, nullptr, nullptr};
  int dstStride[4] = {stride, 0, 0, 0};
  sws_scale(other_.get(), f.data, f.linesize, 0, f.height, dst, dstStride);
  return true;
}

void VideoPictureConverter::release() {
  other_.reset();
  scaled_.reset();
  // Pictures still showing free their pixels when they go.
  pool_ = std::make_shared<Pool>();
}

}  // namespace lectern::rt
