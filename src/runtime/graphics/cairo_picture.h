#pragma once
// A picture the renderer can paint with Cairo: the common base of the decoded picture kinds
// (raster pictures from PNG or from bitmaps, vector pictures from SVG).
#include <cairo.h>

namespace lectern::rt {

class CairoPicture {
 public:
  virtual ~CairoPicture() = default;

  // Size in the picture's own units (pixels of a raster, the document size of an SVG).
  virtual double width() const = 0;
  virtual double height() const = 0;

  // Paints the picture with its top-left corner at the origin of cr's user space, through cr's
  // current matrix and clip, at the given opacity. `smoothing` picks bilinear filtering for
  // rasters (nearest pixel otherwise).
  virtual void paint(cairo_t* cr, bool smoothing, double alpha) const = 0;

  // The pixels behind a raster picture, or null for a vector picture. A raster drawn without
  // scale or rotation is cheap; everything else is worth caching (see PictureCache).
  virtual cairo_surface_t* raster() const { return nullptr; }
};

}  // namespace lectern::rt
