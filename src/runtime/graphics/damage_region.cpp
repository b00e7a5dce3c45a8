#include "runtime/graphics/damage_region.h"

namespace lectern::rt {
namespace {

// Merging two rectangles is worth it when their union wastes less than this share of it.
bool worthMerging(const PixelRect& a, const PixelRect& b) {
  PixelRect u = a.unite(b);
  return (a.area() + b.area() - a.intersect(b).area()) * 4 >= u.area() * 3;
}

}  // namespace

void DamageRegion::add(const PixelRect& r) {
  if (all_ || r.empty()) return;
  PixelRect grown = r;
  // Fold in every rectangle this one touches cheaply; repeat, since the union may reach more.
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < rects_.size(); ++i) {
      if (rects_[i].contains(grown)) return;
      if (grown.contains(rects_[i]) || worthMerging(grown, rects_[i])) {
        grown = grown.unite(rects_[i]);
        rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(i));
        merged = true;
        break;
      }
    }
  }
  rects_.push_back(grown);
  if (rects_.size() > kMaxRects) {
    PixelRect b = bounds();
    rects_.assign(1, b);
  }
}

void DamageRegion::clear() {
  rects_.clear();
  all_ = false;
}

PixelRect DamageRegion::bounds() const {
  PixelRect b;
  for (const PixelRect& r : rects_) b = b.unite(r);
  return b;
}

std::vector<PixelRect> DamageRegion::within(const PixelRect& limit) const {
  if (all_) return limit.empty() ? std::vector<PixelRect>{} : std::vector<PixelRect>{limit};
  std::vector<PixelRect> out;
  for (const PixelRect& r : rects_) {
    PixelRect c = r.intersect(limit);
    if (!c.empty()) out.push_back(c);
  }
  return out;
}

void clipToRects(cairo_t* cr, const std::vector<PixelRect>& rects) {
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_new_path(cr);
  for (const PixelRect& r : rects) cairo_rectangle(cr, r.x, r.y, r.width, r.height);
  cairo_restore(cr);  // the path survives restore; it is kept in device space
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);  // overlapping rectangles unite
  cairo_clip(cr);
}

}  // namespace lectern::rt
