#pragma once
// Device-space rasters of pictures shown scaled, rotated, colour-transformed or from vectors.
// Cairo is slow at drawing a transformed, smoothed image; a picture that keeps its look from
// frame to frame is drawn once into a raster of device pixels and then copied. Entries are keyed
// by the picture, the linear part of the device matrix, the colour transform and smoothing;
// the translation is snapped to whole device pixels. The least recently used entries go first
// when the byte budget is reached; entries of pictures that no longer exist are swept.
#include <cairo.h>

#include <cstddef>
#include <list>
#include <memory>
#include <unordered_map>

#include "runtime/graphics/cairo_picture.h"
#include "runtime/graphics/cairo_ptr.h"
#include "runtime/graphics/color.h"
#include "runtime/graphics/pixel_rect.h"

namespace lectern::rt {

class PictureCache {
 public:
  explicit PictureCache(std::size_t budgetBytes = std::size_t{128} << 20);

  // Draws `picture` through cr's current matrix, clip and colour transform.
  void draw(cairo_t* cr, const std::shared_ptr<const CairoPicture>& picture,
            const ColorTransform& color, bool smoothing);

  std::size_t bytes() const { return bytes_; }
  std::size_t entryCount() const { return entries_.size(); }
  // Drops the entries whose picture has gone.
  void sweep();
  void clear();

  // A device-space raster of `picture` through the linear part `m` (translation ignored), with
  // `color` applied; the raster's pixel (0, 0) lies at (offsetX, offsetY) from the matrix's
  // origin. Only the part inside `limit` (in the same origin-relative pixels) is drawn.
  struct Raster {
    SurfacePtr image;
    int offsetX = 0, offsetY = 0;
  };
  static Raster rasterise(const CairoPicture& picture, const cairo_matrix_t& m,
                          const ColorTransform& color, bool smoothing, const PixelRect* limit);

 private:
  struct Key {
    const CairoPicture* picture;
    double xx, yx, xy, yy;
    ColorTransform color;
    bool smoothing;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  struct Entry {
    Key key;
    std::weak_ptr<const CairoPicture> owner;
    Raster raster;
    std::size_t bytes;
  };

  void insert(Entry entry);
  void evictTo(std::size_t budget);

  std::size_t budget_;
  std::size_t bytes_ = 0;
  std::list<Entry> lru_;  // most recent first
  std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> entries_;
};

}  // namespace lectern::rt
