/*
 * Computes device boxes by walking a display tree downwards, multiplying each child's matrix onto
 * its parent's and joining the boxes that come back. A subtree's box is built in a fixed order:
 * own content, children, the cut by the mask, then the growth by filters. Button looks and masks
 * go through the same recursion. The helpers after it turn a box into whole pixels, find a
 * subtree's newest generation and judge or adjust device matrices. Nothing is kept between calls.
 */
#include "runtime/render/device_bounds.h"

#include <algorithm>
#include <cmath>

#include "runtime/display/container.h"
#include "runtime/display/shape.h"
#include "runtime/display/simple_button.h"

namespace lectern::rt {

ShadowParams shadowParamsOf(const DropShadowFilter& f) {
  ShadowParams p;
  p.color = f.color;
  p.alpha = f.alpha;
  p.distance = f.distance;
  p.angle = f.angle;
  p.blurX = f.blurX;
  p.blurY = f.blurY;
  p.strength = f.strength;
  p.quality = f.quality;
  p.inner = f.inner;
  p.knockout = f.knockout;
  p.hideObject = f.hideObject;
  return p;
}

// Each side is summed on its own, as each filter may spread what the one before it painted:
// reaches of 4 and 6 to the right give 10.
ShadowReach filterReach(const FilterList& filters, double filterScale) {
  ShadowReach total;
  for (const Filter& f : filters) {
    if (const auto* s = std::get_if<DropShadowFilter>(&f)) {
      ShadowReach r = shadowReach(shadowParamsOf(*s), filterScale);
      total.left += r.left;
      total.top += r.top;
      total.right += r.right;
      total.bottom += r.bottom;
    }
  }
  return total;
}

namespace {

// A drawing's bounds count half the line width around each segment; miter spikes and the
// corners of square caps reach further.
double strokeOverhang(const Shape& shape) {
  // In the shape's own units, the largest overhang among its strokes. With a half width of 2 and a
  // miter limit of 3 the extra is 4, so a spike may reach 6 from the line.
  double extra = 0;
  for (const GraphicsPath& p : shape.graphics().paths()) {
    if (p.kind != GraphicsPath::Kind::Stroke) continue;
    const double half = p.line.halfExtent();
    if (p.line.joints == LineJoints::Miter)
      extra = std::max(extra, half * (std::max(1.0, p.line.miterLimit) - 1));
    if (p.line.caps == LineCaps::Square) extra = std::max(extra, half * 0.5);
  }
  return extra;
}

}  // namespace

// A button without a shown look, or with a hidden one, gives an empty box. A shape's overhang is
// added before the matrix is applied, so it scales and turns with the drawing.
Box ownDeviceBox(const DisplayObject& o, const Matrix& toDevice, double filterScale) {
  if (const auto* button = dynamic_cast<const SimpleButton*>(&o)) {
    const auto& look = button->shownLook();
    if (!look || !look->visible()) return {};
    return subtreeDeviceBox(*look, toDevice * look->matrix(), filterScale);
  }
  Box box = o.contentBox();
  if (const auto* shape = dynamic_cast<const Shape*>(&o))
    box = box.inflated(strokeOverhang(*shape));
  return toDevice.applyBox(box);
}

// The visibility of `o` itself is not tested here; the walk tests it for children before going
// down.
Box subtreeDeviceBox(const DisplayObject& o, const Matrix& toDevice, double filterScale,
                     bool ownFilters) {
  Box box = ownDeviceBox(o, toDevice, filterScale);
  if (const Container* c = o.asContainer()) {
    for (const auto& child : c->children()) {
      if (!child->visible() || child->isMask()) continue;
      box.add(subtreeDeviceBox(*child, toDevice * child->matrix(), filterScale));
    }
  }
  // An empty box must leave before the filter step, which would otherwise grow nothing into
  // something.
  if (box.empty()) return box;
  if (const auto& mask = o.mask()) {
    Box m = subtreeDeviceBox(*mask, maskToDevice(o, toDevice, *mask), filterScale);
    box = {std::max(box.minX, m.minX), std::max(box.minY, m.minY), std::min(box.maxX, m.maxX),
           std::min(box.maxY, m.maxY)};
    if (box.empty()) return {};
  }
  // Filters come after the mask because they spread from what the mask lets through: 0 to 100 cut
  // to 50 to 80, with a reach of 10 to the right, ends at 90.
  if (ownFilters && !o.filters().empty()) {
    ShadowReach r = filterReach(o.filters(), filterScale);
    box = {box.minX - r.left, box.minY - r.top, box.maxX + r.right, box.maxY + r.bottom};
  }
  return box;
}

Matrix maskToDevice(const DisplayObject& masked, const Matrix& maskedToDevice,
                    const DisplayObject& mask) {
  return maskedToDevice * masked.concatenatedMatrix().inverted() * mask.concatenatedMatrix();
}

PixelRect pixelsAround(const Box& box) {
  if (box.empty()) return {};
  // Far outside any target: keep the numbers in int range.
  constexpr double kLimit = 1 << 24;
  const double l = std::clamp(std::floor(box.minX) - 1, -kLimit, kLimit);
  const double t = std::clamp(std::floor(box.minY) - 1, -kLimit, kLimit);
  const double r = std::clamp(std::ceil(box.maxX) + 1, -kLimit, kLimit);
  const double b = std::clamp(std::ceil(box.maxY) + 1, -kLimit, kLimit);
  // The negated tests also catch NaN, which passes through the clamp. A box wholly beyond the
  // limit collapses to no width and is empty too.
  if (!(r > l) || !(b > t)) return {};
  return {static_cast<int>(l), static_cast<int>(t), static_cast<int>(r - l),
          static_cast<int>(b - t)};
}

// Hidden children and children used as masks count here, though subtreeDeviceBox passes over them.
std::uint64_t newestGeneration(const DisplayObject& o) {
  std::uint64_t g = o.changeGeneration();
  if (const auto* button = dynamic_cast<const SimpleButton*>(&o)) {
    if (const auto& look = button->shownLook()) g = std::max(g, newestGeneration(*look));
  }
  if (const Container* c = o.asContainer())
    for (const auto& child : c->children()) g = std::max(g, newestGeneration(*child));
  return g;
}

bool usableOnDevice(const Matrix& m) {
  return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
         std::isfinite(m.tx) && std::isfinite(m.ty) && m.invertible();
}

Matrix onWholePixels(const Matrix& m, int width, int height) {
  if (m.b != 0 || m.c != 0 || m.a <= 0 || m.d <= 0) return m;
  // The scale is dropped when the rounded size is unchanged: 200 pixels at 1.002 make 200.4 and
  // pass, at 1.003 they make 200.6 and keep their matrix.
  if (std::lround(m.a * width) != width || std::lround(m.d * height) != height) return m;
  return Matrix::translation(std::round(m.tx), std::round(m.ty));
}

}  // namespace lectern::rt
