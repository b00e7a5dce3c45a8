#include "runtime/graphics/svg_picture.h"

#include <librsvg/rsvg.h>

namespace lectern::rt {

struct SvgPicture::Handle {
  RsvgHandle* rsvg = nullptr;
  ~Handle() {
    if (rsvg) g_object_unref(rsvg);
  }
};

namespace {

// The document's size in pixels: its width and height, else its view box, else nothing.
bool documentSize(RsvgHandle* h, double& w, double& h2) {
  if (rsvg_handle_get_intrinsic_size_in_pixels(h, &w, &h2) && w > 0 && h2 > 0) return true;
  gboolean hasW = FALSE, hasH = FALSE, hasBox = FALSE;
  RsvgLength lw, lh;
  RsvgRectangle box;
  rsvg_handle_get_intrinsic_dimensions(h, &hasW, &lw, &hasH, &lh, &hasBox, &box);
  if (hasBox && box.width > 0 && box.height > 0) {
    w = box.width;
    h2 = box.height;
    return true;
  }
  return false;
}

}  // namespace

SvgPicture::SvgPicture(std::unique_ptr<Handle> handle, double width, double height)
    : handle_(std::move(handle)), width_(width), height_(height) {}

SvgPicture::~SvgPicture() = default;

std::shared_ptr<const SvgPicture> SvgPicture::fromBytes(std::span<const std::uint8_t> bytes,
                                                        std::string* error) {
  GError* gerror = nullptr;
  auto handle = std::make_unique<Handle>();
  handle->rsvg = rsvg_handle_new_from_data(bytes.data(), bytes.size(), &gerror);
  if (!handle->rsvg) {
    if (error) *error = gerror ? gerror->message : "unreadable SVG";
    if (gerror) g_error_free(gerror);
    return nullptr;
  }
  rsvg_handle_set_dpi(handle->rsvg, 96);
  double w = 0, h = 0;
  if (!documentSize(handle->rsvg, w, h)) {
    if (error) *error = "SVG without a size or view box";
    return nullptr;
  }
  return std::make_shared<const SvgPicture>(std::move(handle), w, h);
}

void SvgPicture::paint(cairo_t* cr, bool /*smoothing*/, double alpha) const {
  if (alpha <= 0) return;
  RsvgRectangle viewport{0, 0, width_, height_};
  if (alpha < 1) cairo_push_group(cr);
  rsvg_handle_render_document(handle_->rsvg, cr, &viewport, nullptr);
  if (alpha < 1) {
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
  }
}

}  // namespace lectern::rt
