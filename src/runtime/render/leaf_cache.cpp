#include "runtime/render/leaf_cache.h"

#include <cmath>

namespace lectern::rt {
namespace {

// Bigger rasters than this (a full 1080p screen and more) are always drawn directly.
constexpr long long kMaxPixels = 2200000;
// Path commands of fills that Cairo draws about as fast as it copies their pixels: a rectangle,
// a rounded one, an ellipse, a few of them together.
constexpr std::size_t kFewFillCommands = 24;
// New rasters a frame may make (a sixteenth of a 1080p screen): making one costs about drawing
// it and copying it once more.
constexpr long long kNewPixelsPerFrame = 130000;

// Whether cr's clip lets through all of `box` that lies on the target.
bool wholeWithinClip(cairo_t* cr, PixelRect box) {
  cairo_surface_t* target = cairo_get_group_target(cr);
  if (cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_IMAGE) {
    double dx, dy;
    cairo_surface_get_device_offset(target, &dx, &dy);
    box = box.intersect({static_cast<int>(std::floor(-dx)), static_cast<int>(std::floor(-dy)),
                         cairo_image_surface_get_width(target),
                         cairo_image_surface_get_height(target)});
    if (box.empty()) return false;
  }
  double x1, y1, x2, y2;
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
  cairo_restore(cr);
  return x1 <= box.x && y1 <= box.y && x2 >= box.right() && y2 >= box.bottom();
}

}  // namespace

LeafCache::LeafCache(std::size_t budgetBytes) : budget_(budgetBytes) {}

bool LeafCache::drawsAsFastDirectly(const Graphics& g) {
  std::size_t commands = 0;
  for (const GraphicsPath& p : g.paths()) {
    if (p.kind != GraphicsPath::Kind::Fill) return false;
    commands += p.commands.size();
  }
  return commands <= kFewFillCommands;
}

void LeafCache::draw(cairo_t* cr, const DisplayObject& o, std::uint64_t version, const Matrix& m,
                     const ColorTransform& ct, const PixelRect& box,
                     const std::function<void(cairo_t*, const Matrix&)>& paint) {
  const double wholeX = std::floor(m.tx), wholeY = std::floor(m.ty);
  const Key key{version, m.a, m.b, m.c, m.d, m.tx - wholeX, m.ty - wholeY, ct};
  std::shared_ptr<const DisplayObject> self = o.self();
  if (!self || box.empty() || box.area() > kMaxPixels) {
    paint(cr, m);
    return;
  }

  auto found = byId_.find(o.id());
  if (found == byId_.end() || found->second->owner.lock() != self) {
    if (found != byId_.end()) {
      bytes_ -= found->second->bytes;
      if (found->second->image) --rasters_;
      lru_.erase(found->second);
      byId_.erase(found);
    }
    lru_.push_front(Entry{o.id(), self, key, nullptr, 0, 0, 0});
    byId_[o.id()] = lru_.begin();
    paint(cr, m);
    return;
  }
  Entry& e = *found->second;
  lru_.splice(lru_.begin(), lru_, found->second);
  if (!(e.key == key)) {
    // The look changed: draw directly and wait to see whether it stays.
    if (e.image) --rasters_;
    bytes_ -= e.bytes;
    e.key = key;
    e.image.reset();
    e.bytes = 0;
    paint(cr, m);
    return;
  }
  if (!e.image) {
    // Seen twice alike, but only part of it is drawn now: wait for a draw of the whole.
    // Or the frame has made its share of new rasters (the first one always goes through).
    if (!wholeWithinClip(cr, box) ||
        (newPixels_ > 0 && newPixels_ + box.area() > kNewPixelsPerFrame)) {
      paint(cr, m);
      return;
    }
    newPixels_ += box.area();
    // Seen twice alike: keep it as pixels, relative to the whole-pixel translation.
    SurfacePtr image = makeImageSurface(box.width, box.height);
    if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) {
      paint(cr, m);
      return;
    }
    e.offsetX = box.x - static_cast<int>(wholeX);
    e.offsetY = box.y - static_cast<int>(wholeY);
    {
      ContextPtr sub = makeContext(image.get());
      paint(sub.get(), Matrix::translation(-box.x, -box.y) * m);
    }
    cairo_surface_flush(image.get());
    e.bytes = static_cast<std::size_t>(cairo_image_surface_get_stride(image.get())) * box.height;
    e.image = std::move(image);
    bytes_ += e.bytes;
    ++rasters_;
    evictTo(budget_);
    if (!e.image) {
      paint(cr, m);
      return;
    }
  }
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_set_source_surface(cr, e.image.get(), wholeX + e.offsetX, wholeY + e.offsetY);
  cairo_paint(cr);
  cairo_restore(cr);
}

void LeafCache::evictTo(std::size_t budget) {
  // The most recent entry (just made) is kept whatever its size.
  for (auto it = std::prev(lru_.end()); bytes_ > budget && it != lru_.begin();) {
    auto prev = std::prev(it);
    if (it->image) {
      bytes_ -= it->bytes;
      --rasters_;
      byId_.erase(it->id);
      lru_.erase(it);
    }
    it = prev;
  }
}

void LeafCache::sweep() {
  for (auto it = lru_.begin(); it != lru_.end();) {
    if (it->owner.expired()) {
      bytes_ -= it->bytes;
      if (it->image) --rasters_;
      byId_.erase(it->id);
      it = lru_.erase(it);
    } else {
      ++it;
    }
  }
}

void LeafCache::clear() {
  lru_.clear();
  byId_.clear();
  bytes_ = 0;
  rasters_ = 0;
}

}  // namespace lectern::rt
