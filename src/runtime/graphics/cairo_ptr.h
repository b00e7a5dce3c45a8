#pragma once
// Owning handles for Cairo and GLib objects, so that no raw owning pointer leaves a function.
#include <cairo.h>

#include <memory>

namespace lectern::rt {

struct CairoSurfaceRelease {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct CairoContextRelease {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
struct CairoPatternRelease {
  void operator()(cairo_pattern_t* p) const { cairo_pattern_destroy(p); }
};

using SurfacePtr = std::unique_ptr<cairo_surface_t, CairoSurfaceRelease>;
using ContextPtr = std::unique_ptr<cairo_t, CairoContextRelease>;
using PatternPtr = std::unique_ptr<cairo_pattern_t, CairoPatternRelease>;

// A premultiplied ARGB32 image surface, cleared to transparent. Never null: Cairo hands back an
// error surface (drawing into it is a no-op) when the size is unusable.
inline SurfacePtr makeImageSurface(int width, int height,
                                   cairo_format_t format = CAIRO_FORMAT_ARGB32) {
  return SurfacePtr(
      cairo_image_surface_create(format, width < 0 ? 0 : width, height < 0 ? 0 : height));
}

inline ContextPtr makeContext(cairo_surface_t* target) {
  return ContextPtr(cairo_create(target));
}

}  // namespace lectern::rt
