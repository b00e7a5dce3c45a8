/*
 * Finds the device pixels that a video frame replaces outright, and cuts such a rectangle out of a
 * list of areas. The search repeats TreePainter's matrix and colour concatenation and gives up on
 * whatever could let lower pixels show. Its conditions must stay in step with the painter's: a
 * rectangle reported wrongly would leave a region unpainted.
 */
#include "runtime/render/video_occlusion.h"

#include <algorithm>

#include "runtime/display/container.h"
#include "runtime/graphics/raster_picture.h"
#include "runtime/media/video_view.h"
#include "runtime/render/device_bounds.h"

namespace lectern::rt {

std::optional<PixelRect> opaqueVideoPixels(const VideoView& view, const Stage& stage,
                                           const Matrix& stageToTarget) {
  const auto& frame = view.frame();
  if (!frame || frame->pixelWidth() == 0 || frame->pixelHeight() == 0) return std::nullopt;
  std::vector<const DisplayObject*> chain{&view};
  for (const DisplayObject* p = view.parent(); p; p = p->parent()) chain.push_back(p);
  if (chain.back() != &stage) return std::nullopt;
  // Down from the stage as the painter goes, which draws the picture under this matrix and
  // alpha.
  Matrix m = stageToTarget * stage.matrix().inverted();
  ColorTransform ct;
  // Walked from the stage's end, since a parent's matrix goes on the left; the stage's own matrix
  // comes first and cancels the inverse above.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const DisplayObject& o = **it;
    if (!o.visible() || o.isMask() || o.mask() || !o.filters().empty()) return std::nullopt;
    m = m * o.matrix();
    ct = ct.concat(o.colorTransform());
    if (!usableOnDevice(m)) return std::nullopt;
  }
  if (ct.alphaMultiplier < 1) return std::nullopt;
  const Matrix fm =
      onWholePixels(m * view.frameMatrix(), frame->pixelWidth(), frame->pixelHeight());
  // Compared exactly: a scale of 2 or a tx of 10.5 already fails, so the casts below lose no
  // fraction.
  const bool copied = fm.a == 1 && fm.d == 1 && fm.b == 0 && fm.c == 0 &&
                      fm.tx == std::round(fm.tx) && fm.ty == std::round(fm.ty);
  if (!copied) return std::nullopt;
  const PixelRect r{static_cast<int>(fm.tx), static_cast<int>(fm.ty), frame->pixelWidth(),
                    frame->pixelHeight()};
  if (r.empty()) return std::nullopt;
  return r;
}

std::vector<PixelRect> withoutRect(const std::vector<PixelRect>& rects, const PixelRect& hole) {
  std::vector<PixelRect> out;
  for (const PixelRect& r : rects) {
    const PixelRect cut = r.intersect(hole);
    if (cut.empty()) {
      out.push_back(r);
      continue;
    }
    // The bands above and below the hole, then the pieces left and right of it.
    const PixelRect pieces[] = {{r.x, r.y, r.width, cut.y - r.y},
                                {r.x, cut.bottom(), r.width, r.bottom() - cut.bottom()},
                                {r.x, cut.y, cut.x - r.x, cut.height},
                                {cut.right(), cut.y, r.right() - cut.right(), cut.height}};
    // A 10x10 rect at 0,0 with a 4x2 hole at 3,4 leaves 10x4 above and below and 3x2 on each side.
    // Where the hole reaches an edge, that piece is empty and dropped.
    for (const PixelRect& p : pieces)
      if (!p.empty()) out.push_back(p);
  }
  return out;
}

}  // namespace lectern::rt
