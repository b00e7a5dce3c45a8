/*
 * Draws pictures from ready-made rasters, so that drawing again at the same scale, rotation and
 * colours becomes a copy. draw() splits off opacity, paints plain rasters directly, and otherwise
 * finds a raster, makes and stores one, or makes one for this call alone when the picture is too
 * large. entries_ maps a key to a node of lru_, whose front is the latest used, and bytes_ is the
 * sum of the nodes' sizes, so the three must change together.
 */
#include "runtime/graphics/picture_cache.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace lectern::rt {
namespace {

// Rasters beyond this many pixels are drawn for the visible part only and not kept.
constexpr long long kMaxCachedPixels = 4096LL * 4096;

bool isIdentityLinear(const cairo_matrix_t& m) {
  return m.xx == 1 && m.yx == 0 && m.xy == 0 && m.yy == 1;
}

// Alpha scaling without an alpha offset is exact as paint opacity, so it stays out of the key
// (a fading picture keeps its raster).
ColorTransform withoutOpacity(const ColorTransform& ct) {
  ColorTransform c = ct;
  if (c.alphaOffset == 0) c.alphaMultiplier = 1;
  return c;
}

// Counterpart of withoutOpacity: with an alpha offset the whole alpha change is done in the
// pixels, so this returns 1 to keep it from being applied twice.
double opacityOf(const ColorTransform& ct) {
  return ct.alphaOffset == 0 ? std::clamp(ct.alphaMultiplier, 0.0, 1.0) : 1.0;
}

// Bounds of the four transformed corners, leaving out m.x0 and m.y0 so that they hold wherever the
// picture is placed. A 100 by 50 picture under xx = 0, yx = 1, xy = -1, yy = 0 gives x -50, y 0,
// width 50, height 100.
PixelRect deviceBounds(const CairoPicture& p, const cairo_matrix_t& m) {
  double xs[4] = {0, p.width(), 0, p.width()};
  double ys[4] = {0, 0, p.height(), p.height()};
  double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
  for (int i = 0; i < 4; ++i) {
    double x = m.xx * xs[i] + m.xy * ys[i];
    double y = m.yx * xs[i] + m.yy * ys[i];
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  }
  int l = static_cast<int>(std::floor(minX)), t = static_cast<int>(std::floor(minY));
  return {l, t, static_cast<int>(std::ceil(maxX)) - l, static_cast<int>(std::ceil(maxY)) - t};
}

void mix(std::size_t& h, double v) {
  h ^= std::hash<double>{}(v) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
}

}  // namespace

PictureCache::PictureCache(std::size_t budgetBytes) : budget_(budgetBytes) {}

std::size_t PictureCache::KeyHash::operator()(const Key& k) const {
  std::size_t h = std::hash<const void*>{}(k.picture);
  for (double v : {k.xx, k.yx, k.xy, k.yy, k.color.redMultiplier, k.color.greenMultiplier,
                   k.color.blueMultiplier, k.color.alphaMultiplier, k.color.redOffset,
                   k.color.greenOffset, k.color.blueOffset, k.color.alphaOffset}) {
    mix(h, v);
  }
  return h ^ (k.smoothing ? 1u : 0u);
}

PictureCache::Raster PictureCache::rasterise(const CairoPicture& picture, const cairo_matrix_t& m,
                                             const ColorTransform& color, bool smoothing,
                                             const PixelRect* limit) {
  PixelRect area = deviceBounds(picture, m);
  if (limit) area = area.intersect(*limit);
  Raster r;
  if (area.empty()) return r;
  r.offsetX = area.x;
  r.offsetY = area.y;
  r.image = makeImageSurface(area.width, area.height);
  ContextPtr cr = makeContext(r.image.get());
  cairo_matrix_t place = m;
  // Moves the corner of the area to the image's pixel (0, 0): with area.x = -50 everything shifts
  // right by 50. draw() adds offsetX and offsetY to undo this.
  place.x0 = -area.x;
  place.y0 = -area.y;
  cairo_set_matrix(cr.get(), &place);
  picture.paint(cr.get(), smoothing, 1);
  cr.reset();
  applyColorTransform(r.image.get(), color);
  return r;
}

void PictureCache::draw(cairo_t* cr, const std::shared_ptr<const CairoPicture>& picture,
                        const ColorTransform& color, bool smoothing) {
  if (!picture || picture->width() <= 0 || picture->height() <= 0) return;
  const double opacity = opacityOf(color);
  if (opacity <= 0) return;
  const ColorTransform keyed = withoutOpacity(color);
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  if (picture->raster() && isIdentityLinear(m) && keyed.isIdentity()) {
    picture->paint(cr, smoothing, opacity);
    return;
  }

  const Key key{picture.get(), m.xx, m.yx, m.xy, m.yy, keyed, smoothing};
  const Raster* raster = nullptr;
  Raster uncached;
  auto found = entries_.find(key);
  // The key holds a bare address, which a new picture may get once the old one is freed; the owner
  // check rejects such a stale raster.
  if (found != entries_.end() && found->second->owner.lock() == picture) {
    lru_.splice(lru_.begin(), lru_, found->second);
    raster = &found->second->raster;
  } else if (deviceBounds(*picture, m).area() <= kMaxCachedPixels) {
    Raster fresh = rasterise(*picture, m, keyed, smoothing, nullptr);
    std::size_t size =
        fresh.image ? static_cast<std::size_t>(cairo_image_surface_get_stride(fresh.image.get())) *
                          cairo_image_surface_get_height(fresh.image.get())
                    : 0;
    insert(Entry{key, picture, std::move(fresh), size});
    raster = &lru_.front().raster;
  } else {
    // Too big to keep (a picture zoomed far in): draw only what the clip lets through.
    double cx1, cy1, cx2, cy2;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_clip_extents(cr, &cx1, &cy1, &cx2, &cy2);
    cairo_restore(cr);
    // Rasters land on whole pixels, so a picture that only moves can reuse its own: the
    // translation is not in the key.
    const double ox = std::round(m.x0), oy = std::round(m.y0);
    // The clip relative to the picture's origin. The extra pixel makes up for the floored start:
    // from 10.5 with width 5 the end is 15.5, but 10 + 5 reaches only 15.
    PixelRect visible{
        static_cast<int>(std::floor(cx1 - ox)), static_cast<int>(std::floor(cy1 - oy)),
        static_cast<int>(std::ceil(cx2 - cx1)) + 1, static_cast<int>(std::ceil(cy2 - cy1)) + 1};
    uncached = rasterise(*picture, m, keyed, smoothing, &visible);
    raster = &uncached;
  }
  if (!raster->image) return;
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_set_source_surface(cr, raster->image.get(), std::round(m.x0) + raster->offsetX,
                           std::round(m.y0) + raster->offsetY);
  if (opacity >= 1) {
    cairo_paint(cr);
  } else {
    cairo_paint_with_alpha(cr, opacity);
  }
  cairo_restore(cr);
}

void PictureCache::insert(Entry entry) {
  auto old = entries_.find(entry.key);
  if (old != entries_.end()) {
    bytes_ -= old->second->bytes;
    lru_.erase(old->second);
    entries_.erase(old);
  }
  // Makes room first: budget 100 and an entry of 30 evict down to 70. An entry above the whole
  // budget empties the cache but is still stored, since draw() reads lru_.front() right after.
  evictTo(entry.bytes > budget_ ? 0 : budget_ - entry.bytes);
  bytes_ += entry.bytes;
  lru_.push_front(std::move(entry));
  entries_[lru_.front().key] = lru_.begin();
}

void PictureCache::evictTo(std::size_t budget) {
  while (bytes_ > budget && !lru_.empty()) {
    bytes_ -= lru_.back().bytes;
    // The key is read from the node, so the map entry must go before the node does.
    entries_.erase(lru_.back().key);
    lru_.pop_back();
  }
}

// Entries don't keep their pictures alive, so the raster of a freed picture stays and counts
// towards the budget until it is evicted or dropped here.
void PictureCache::sweep() {
  for (auto it = lru_.begin(); it != lru_.end();) {
    if (it->owner.expired()) {
      bytes_ -= it->bytes;
      entries_.erase(it->key);
      it = lru_.erase(it);
    } else {
      ++it;
    }
  }
}

void PictureCache::clear() {
  entries_.clear();
  lru_.clear();
  bytes_ = 0;
}

}  // namespace lectern::rt
