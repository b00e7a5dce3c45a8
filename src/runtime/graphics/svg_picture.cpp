/*
 * Parses SVG markup with librsvg and draws it through a cairo matrix, at full detail or, when its
 * filter and mask passes would cost too much, into a smaller image that is then enlarged.
 * fromBytes inflates and measures the markup and hands both results to fromMarkup, which parses it
 * and settles the size. The cost stored then is what detail() weighs at each paint.
 */
#include "runtime/graphics/svg_picture.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>

#include "runtime/core/cost_limits.h"
#include "runtime/graphics/cairo_ptr.h"
#include "runtime/graphics/svg_markup.h"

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
  // Without a usable pixel size, view box units count as pixels: a box of 24 by 24 gives a 24 by
  // 24 picture.
  if (hasBox && box.width > 0 && box.height > 0) {
    w = box.width;
    h2 = box.height;
    return true;
  }
  return false;
}

}  // namespace

SvgPicture::SvgPicture(std::unique_ptr<Handle> handle, double width, double height, SvgCost cost)
    : handle_(std::move(handle)), width_(width), height_(height), cost_(std::move(cost)) {}

SvgPicture::~SvgPicture() = default;

std::shared_ptr<const SvgPicture> SvgPicture::fromBytes(std::span<const std::uint8_t> bytes,
                                                        std::string* error) {
  std::string why;
  auto markup = svgMarkup(bytes, costLimits().svgMarkupBytes, why);
  if (!markup) {
    if (error) *error = why;
    return nullptr;
  }
  return fromMarkup(*markup, measureSvg(*markup), error);
}

std::shared_ptr<const SvgPicture> SvgPicture::fromMarkup(std::span<const std::uint8_t> bytes,
                                                         SvgCost cost, std::string* error) {
  GError* gerror = nullptr;
  auto handle = std::make_unique<Handle>();
  handle->rsvg = rsvg_handle_new_from_data(bytes.data(), bytes.size(), &gerror);
  if (!handle->rsvg) {
    if (error) *error = gerror ? gerror->message : "unreadable SVG";
    if (gerror) g_error_free(gerror);
    return nullptr;
  }
  // Must come before the size is asked for, since physical units convert by it: a width of 1in
  // becomes 96 pixels.
  rsvg_handle_set_dpi(handle->rsvg, 96);
  double w = 0, h = 0;
  if (!documentSize(handle->rsvg, w, h)) {
    if (error) *error = "SVG without a size or view box";
    return nullptr;
  }
  return std::make_shared<const SvgPicture>(std::move(handle), w, h, std::move(cost));
}

double SvgPicture::detail(cairo_t* cr) const {
  if (cost_.passes <= 0) return 1;
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  // librsvg gives every pass layers of the whole picture as drawn, whatever the clip.
  const double area = width_ * height_ * std::fabs(m.xx * m.yy - m.xy * m.yx);
  const CostLimits& limits = costLimits();
  const double allowed = std::min(static_cast<double>(limits.svgLayerPixels),
                                  static_cast<double>(limits.svgPassPixels) / cost_.passes);
  // Area grows with the square of the scale, hence the root: a picture covering four times the
  // allowed pixels is drawn at 0.5.
  return area > allowed ? std::sqrt(allowed / area) : 1;
}

void SvgPicture::render(cairo_t* cr) const {
  RsvgRectangle viewport{0, 0, width_, height_};
  rsvg_handle_render_document(handle_->rsvg, cr, &viewport, nullptr);
}

void SvgPicture::paint(cairo_t* cr, bool /*smoothing*/, double alpha) const {
  if (alpha <= 0) return;
  const double d = detail(cr);
  if (d >= 1) {
    // The group makes the picture fade as one: overlapping shapes do not show through one another.
    if (alpha < 1) cairo_push_group(cr);
    render(cr);
    if (alpha < 1) {
      cairo_pop_group_to_source(cr);
      cairo_paint_with_alpha(cr, alpha);
    }
    return;
  }
  // Drawn at reduced detail into pixels of the picture's own orientation, then shown through
  // cr's matrix.
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  // The root of the determinant is the matrix's mean scale. Under a matrix that doubles sizes, d =
  // 0.5 gives a scale of 1, so a picture 100 wide gets 100 pixels and is shown 200 wide. A flat
  // matrix has no area and took the direct path above, so scale is not 0 here.
  const double scale = d * std::sqrt(std::fabs(m.xx * m.yy - m.xy * m.yx));
  const int w = std::max(1, static_cast<int>(std::ceil(width_ * scale)));
  const int h = std::max(1, static_cast<int>(std::ceil(height_ * scale)));
  SurfacePtr pixels = makeImageSurface(w, h);
  {
    ContextPtr pc = makeContext(pixels.get());
    cairo_scale(pc.get(), scale, scale);
    render(pc.get());
  }
  cairo_save(cr);
  cairo_scale(cr, 1 / scale, 1 / scale);
  cairo_set_source_surface(cr, pixels.get(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_clip(cr);
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
}

}  // namespace lectern::rt
