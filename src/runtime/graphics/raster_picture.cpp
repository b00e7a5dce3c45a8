/*
 * Decodes PNG bytes held in memory through Cairo's stream reader, brings the surface to ARGB32,
 * and paints it at the origin of the caller's user space. Scaling and rotation come from the
 * context's current matrix.
 */
#include "runtime/graphics/raster_picture.h"

#include <cstring>

namespace lectern::rt {
namespace {

struct ByteReader {
  std::span<const std::uint8_t> bytes;
  std::size_t pos = 0;
};

cairo_status_t readBytes(void* closure, unsigned char* out, unsigned int length) {
  auto* r = static_cast<ByteReader*>(closure);
  // Compares with what is left rather than adding to pos, so the test cannot wrap; pos never
  // passes the end. A short read fails without copying anything.
  if (r->bytes.size() - r->pos < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(out, r->bytes.data() + r->pos, length);
  r->pos += length;
  return CAIRO_STATUS_SUCCESS;
}

SurfacePtr toArgb32(SurfacePtr image) {
  // An ARGB32 surface is passed through without a copy; others are painted onto a new surface of
  // the same size.
  if (cairo_image_surface_get_format(image.get()) == CAIRO_FORMAT_ARGB32) return image;
  SurfacePtr out = makeImageSurface(cairo_image_surface_get_width(image.get()),
                                    cairo_image_surface_get_height(image.get()));
  ContextPtr cr = makeContext(out.get());
  cairo_set_source_surface(cr.get(), image.get(), 0, 0);
  cairo_paint(cr.get());
  return out;
}

}  // namespace

RasterPicture::RasterPicture(SurfacePtr image)
    : image_(toArgb32(std::move(image))),
      pixelWidth_(cairo_image_surface_get_width(image_.get())),
      pixelHeight_(cairo_image_surface_get_height(image_.get())) {}

std::shared_ptr<const RasterPicture> RasterPicture::fromPng(std::span<const std::uint8_t> bytes,
                                                            std::string* error) {
  ByteReader reader{bytes};
  SurfacePtr image(cairo_image_surface_create_from_png_stream(readBytes, &reader));
  // Cairo reports a failed decode through the status of the surface it returns, not through a null
  // pointer.
  if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) {
    if (error) *error = cairo_status_to_string(cairo_surface_status(image.get()));
    return nullptr;
  }
  return std::make_shared<const RasterPicture>(std::move(image));
}

void RasterPicture::paint(cairo_t* cr, bool smoothing, double alpha) const {
  if (pixelWidth_ == 0 || pixelHeight_ == 0 || alpha <= 0) return;
  cairo_save(cr);
  cairo_set_source_surface(cr, image_.get(), 0, 0);
  cairo_pattern_t* source = cairo_get_source(cr);
  // The filter belongs to the pattern, so it has to be set after cairo_set_source_surface has
  // created that pattern.
  cairo_pattern_set_filter(source, smoothing ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
  // Edge pixels are padded outwards and the picture's own rectangle cut out, so that a
  // magnified picture keeps a sharp edge instead of fading into transparency.
  cairo_pattern_set_extend(source, CAIRO_EXTEND_PAD);
  cairo_rectangle(cr, 0, 0, pixelWidth_, pixelHeight_);
  if (alpha >= 1) {
    cairo_fill(cr);
  } else {
    // cairo_fill takes no alpha, so the rectangle becomes a clip for cairo_paint_with_alpha; the
    // restore below removes it again.
    cairo_clip(cr);
    cairo_paint_with_alpha(cr, alpha);
  }
  cairo_restore(cr);
}

}  // namespace lectern::rt
