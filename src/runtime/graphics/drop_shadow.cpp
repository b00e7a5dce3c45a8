#include "runtime/graphics/drop_shadow.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "runtime/graphics/box_blur.h"
#include "runtime/graphics/cairo_ptr.h"
#include "runtime/graphics/color.h"

namespace lectern::rt {
namespace {

struct Offset {
  double dx, dy;
};

Offset shadowOffset(const ShadowParams& p, double scale) {
  double rad = p.angle * std::numbers::pi / 180;
  return {p.distance * scale * std::cos(rad), p.distance * scale * std::sin(rad)};
}

// The shadow's alpha as an A8 mask: the content's alpha blurred, inverted for an inner shadow,
// times the strength.
SurfacePtr shadowMask(cairo_surface_t* content, const ShadowParams& p, double scale) {
  const int w = cairo_image_surface_get_width(content);
  const int h = cairo_image_surface_get_height(content);
  SurfacePtr mask = makeImageSurface(w, h, CAIRO_FORMAT_A8);
  {
    ContextPtr cr = makeContext(mask.get());
    cairo_set_source_surface(cr.get(), content, 0, 0);
    cairo_paint(cr.get());
  }
  boxBlur(mask.get(), p.blurX * scale, p.blurY * scale, std::max(p.quality, 1));
  if (p.strength == 1 && !p.inner) return mask;
  // An inner shadow is cast by everything outside the shape: the blurred alpha, inverted.
  cairo_surface_flush(mask.get());
  unsigned char* data = cairo_image_surface_get_data(mask.get());
  const int stride = cairo_image_surface_get_stride(mask.get());
  const double k = std::max(p.strength, 0.0);
  for (int y = 0; y < h; ++y) {
    unsigned char* row = data + static_cast<std::ptrdiff_t>(y) * stride;
    for (int x = 0; x < w; ++x) {
      const double v = p.inner ? 255 - row[x] : row[x];
      row[x] = static_cast<unsigned char>(std::min(255.0, v * k));
    }
  }
  cairo_surface_mark_dirty(mask.get());
  return mask;
}

}  // namespace

ShadowReach shadowReach(const ShadowParams& p, double scale) {
  // An inner shadow needs the same margin: the shape's outside, which casts it, must be there.
  Offset o = shadowOffset(p, scale);
  const int q = std::max(p.quality, 1);
  const int bx = blurPadding(p.blurX * scale, q) + 1;
  const int by = blurPadding(p.blurY * scale, q) + 1;
  return {bx + static_cast<int>(std::ceil(std::max(0.0, -o.dx))),
          by + static_cast<int>(std::ceil(std::max(0.0, -o.dy))),
          bx + static_cast<int>(std::ceil(std::max(0.0, o.dx))),
          by + static_cast<int>(std::ceil(std::max(0.0, o.dy)))};
}

void paintWithDropShadow(cairo_t* cr, cairo_surface_t* content, int x, int y, const ShadowParams& p,
                         double scale) {
  cairo_save(cr);
  cairo_identity_matrix(cr);
  // The content carries the shadow's margin, so its rectangle bounds everything drawn here (and
  // keeps the groups below small).
  cairo_rectangle(cr, x, y, cairo_image_surface_get_width(content),
                  cairo_image_surface_get_height(content));
  cairo_clip(cr);
  const Offset o = shadowOffset(p, scale);
  SurfacePtr mask = shadowMask(content, p, scale);
  const Rgba colour = rgbaFromRgb(p.color, p.alpha);

  // Compose object and shadow in a group, so knockout and inner shadows only touch the object.
  cairo_push_group(cr);
  if (p.inner) {
    if (!p.hideObject && !p.knockout) {
      cairo_set_source_surface(cr, content, x, y);
      cairo_paint(cr);
    }
    // The inverted alpha, shifted, lands inside the shape: keep it only where the object is.
    cairo_push_group(cr);
    setSourceColor(cr, colour);
    cairo_pattern_t* m = cairo_pattern_create_for_surface(mask.get());
    cairo_pattern_set_extend(m, CAIRO_EXTEND_PAD);
    cairo_matrix_t mm;
    cairo_matrix_init_translate(&mm, -(x + o.dx), -(y + o.dy));
    cairo_pattern_set_matrix(m, &mm);
    cairo_mask(cr, m);
    cairo_pattern_destroy(m);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
    cairo_set_source_surface(cr, content, x, y);
    cairo_paint(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
  } else {
    setSourceColor(cr, colour);
    cairo_mask_surface(cr, mask.get(), x + o.dx, y + o.dy);
    if (p.knockout) {
      cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
      cairo_set_source_surface(cr, content, x, y);
      cairo_paint(cr);
    } else if (!p.hideObject) {
      cairo_set_source_surface(cr, content, x, y);
      cairo_paint(cr);
    }
  }
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
  cairo_restore(cr);
}

}  // namespace lectern::rt
