#pragma once
// Device-pixel rasters of leaf content (vector drawings, text) that keeps its look from frame to
// frame. Cairo redraws a path or a line of text far slower than it copies pixels, so content
// seen twice in a row with the same look (same content version, device matrix and colour
// transform) is drawn once into a raster and copied from then on. Content seen for the first
// time, or changing every frame (a moving or growing drawing), is drawn directly: caching it
// would cost more than it saves. So is content that Cairo draws as fast as it copies its pixels
// (a few plain fills: full-screen backgrounds, panels), and content seen again on a redraw that
// shows only part of it (a hover): the raster would cost the whole box for a few pixels shown.
// A frame makes rasters of a limited area only, so that the second draw of a new page costs
// little more than the first; the rest wait for the next frames.
// Entries go with their objects, and the least recently used go first when the byte budget is
// reached.
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <unordered_map>

#include "runtime/display/display_object.h"
#include "runtime/display/graphics.h"
#include "runtime/graphics/cairo_ptr.h"
#include "runtime/graphics/pixel_rect.h"

namespace lectern::rt {

class LeafCache {
 public:
  explicit LeafCache(std::size_t budgetBytes = std::size_t{96} << 20);

  // Draws the content of `o` whose device box is `box`: `paint(cr, m)` paints it through the
  // device matrix `m` (cr's clip still applies to the copy).
  void draw(cairo_t* cr, const DisplayObject& o, std::uint64_t version, const Matrix& m,
            const ColorTransform& ct, const PixelRect& box,
            const std::function<void(cairo_t*, const Matrix&)>& paint);

  // Starts a frame: its budget of new rasters is full again.
  void beginFrame() { newPixels_ = 0; }

  // Whether Cairo draws `g` about as fast as it copies the pixels: fills only, and few of them.
  static bool drawsAsFastDirectly(const Graphics& g);

  // Drops entries of objects that are gone.
  void sweep();
  void clear();
  std::size_t bytes() const { return bytes_; }
  std::size_t rasterCount() const { return rasters_; }

 private:
  struct Key {
    std::uint64_t version = 0;
    double a = 0, b = 0, c = 0, d = 0, fracX = 0, fracY = 0;
    ColorTransform color;
    bool operator==(const Key&) const = default;
  };
  struct Entry {
    std::uint64_t id = 0;
    std::weak_ptr<const DisplayObject> owner;
    Key key;
    SurfacePtr image;              // null until the same key came twice
    int offsetX = 0, offsetY = 0;  // from the whole-pixel part of the translation
    std::size_t bytes = 0;
  };

  void evictTo(std::size_t budget);

  std::size_t budget_;
  std::size_t bytes_ = 0;
  std::size_t rasters_ = 0;
  long long newPixels_ = 0;  // of rasters made since the frame began
  std::list<Entry> lru_;     // most recent first
  std::unordered_map<std::uint64_t, std::list<Entry>::iterator> byId_;
};

}  // namespace lectern::rt
