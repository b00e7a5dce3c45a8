#pragma once
// The parts of a frame that must be drawn again: a short list of device-pixel rectangles.
// Nearby rectangles are merged when that wastes little area, and past a handful the list
// collapses to its bounding box, so clipping stays cheap however many objects changed.
#include <cairo.h>

#include <vector>

#include "runtime/graphics/pixel_rect.h"

namespace lectern::rt {

class DamageRegion {
 public:
  static constexpr std::size_t kMaxRects = 12;

  void add(const PixelRect& r);
  void addAll() { all_ = true; }
  void clear();

  bool empty() const { return !all_ && rects_.empty(); }
  // Everything was damaged (a resize, a first frame): callers draw the whole target.
  bool all() const { return all_; }
  const std::vector<PixelRect>& rects() const { return rects_; }
  PixelRect bounds() const;

  // The rectangles cut to `limit` (all of `limit` when everything is damaged).
  std::vector<PixelRect> within(const PixelRect& limit) const;

 private:
  std::vector<PixelRect> rects_;
  bool all_ = false;
};

// Sets cr's clip to the union of `rects` (in device pixels, whatever cr's matrix).
void clipToRects(cairo_t* cr, const std::vector<PixelRect>& rects);

}  // namespace lectern::rt
