/*
 * Keeps a target surface in step with a stage by drawing again only within damaged rectangles. A
 * frame first compares generations, then lets the tracker find the damage and record boxes, and
 * then paints with those boxes deciding which subtrees to skip. Where an opaque video hides what
 * lies below it, painting splits into a pass around its pixels and a pass over them. The tracker's
 * records and the remembered target, size, matrix and generation must describe the same last
 * frame. Drawing a whole tree on demand uses a painter of its own.
 */
#include "runtime/render/stage_renderer.h"

#include <cmath>
#include <functional>

#include "runtime/graphics/cairo_ptr.h"
#include "runtime/graphics/damage_region.h"
#include "runtime/media/video_view.h"
#include "runtime/render/video_occlusion.h"

namespace lectern::rt {

// The square root of the area scale, so turning has no effect and uneven scales are averaged: 2 by
// 8 gives 4. A collapsed or non-finite matrix gives 1.
double deviceScale(const Matrix& m) {
  const double s = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
  return std::isfinite(s) && s > 0 ? s : 1;
}

StageRenderer::StageRenderer() : painter_(pictures_, &leaves_) {
  painter_.setTellsVideoSizes(true);
}

// Marks the target as fresh, so the next render() draws it whole even if no object changed.
void StageRenderer::setBackground(std::uint32_t rgb) {
  bgR_ = ((rgb >> 16) & 0xFF) / 255.0;
  bgG_ = ((rgb >> 8) & 0xFF) / 255.0;
  bgB_ = (rgb & 0xFF) / 255.0;
  fresh_ = true;
}

// The source operator replaces old pixels instead of blending with them; cr's clip bounds the
// area.
void StageRenderer::paintBackground(cairo_t* cr) {
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgb(cr, bgR_, bgG_, bgB_);
  cairo_paint(cr);
  cairo_restore(cr);
}

std::vector<PixelRect> StageRenderer::render(Stage& stage, cairo_surface_t* target,
                                             const Matrix& stageToTarget, bool everything) {
  // The stage's list of changed objects is not needed (generations tell the same); drain it so
  // that it does not grow.
  if (stage.hasChanges()) stage.takeChanged();
  const int w = cairo_image_surface_get_width(target);
  const int h = cairo_image_surface_get_height(target);
  const bool sameTarget = target == lastTarget_ && w == lastWidth_ && h == lastHeight_ &&
                          stageToTarget == lastMatrix_ && !fresh_;
  // Both conditions are needed: the generation tells of changed objects, but not of a new target,
  // size, matrix or background.
  if (sameTarget && !everything && DisplayObject::currentGeneration() == drawnGeneration_)
    return {};

  const double scale = deviceScale(stageToTarget);
  DamageRegion damage;
  if (!sameTarget || everything) {
    damage.addAll();
    tracker_.reset();
  }
  // The stage's own matrix is the identity; its children hang from stageToTarget.
  const Matrix rootParent = stageToTarget * stage.matrix().inverted();
  // Runs even when the whole target is damaged, because painting below looks up this walk's boxes
  // and the next frame compares against its records.
  tracker_.update(stage, rootParent, scale, damage);
  // Taken before painting, so a change made while drawing still looks new to the next frame. It is
  // stored even if no rectangle turns out damaged.
  drawnGeneration_ = DisplayObject::currentGeneration();
  lastTarget_ = target;
  lastWidth_ = w;
  lastHeight_ = h;
  lastMatrix_ = stageToTarget;
  fresh_ = false;

  const PixelRect whole{0, 0, w, h};
  std::vector<PixelRect> rects = damage.within(whole);
  if (rects.empty()) return {};
  // Now and then, let go of rasters whose objects or pictures are gone.
  if (++framesDrawn_ % 64 == 0) {
    leaves_.sweep();
    pictures_.sweep();
  }
  ContextPtr cr = makeContext(target);
  painter_.setFilterScale(scale);
  leaves_.beginFrame();
  // Draws the stage within `within` (the background first, when asked), leaving out the
  // subtrees that lie outside it or that `leaveOut` names.
  auto paint = [&](const std::vector<PixelRect>& within, bool background,
                   const std::function<bool(const DisplayObject&)>& leaveOut) {
    // Happens when the video covers each damaged rectangle and nothing is left around it.
    if (within.empty()) return;
    cairo_save(cr.get());
    clipToRects(cr.get(), within);
    if (background) paintBackground(cr.get());
    const bool everywhere = damage.all() && within.size() == 1 && within.front() == whole;
    painter_.setSkip([&](const DisplayObject& o) {
      if (leaveOut && leaveOut(o)) return true;
      if (everywhere) return false;
      const PixelRect* box = tracker_.boxOf(o);
      // An object without a record is not skipped here; the painter goes on with it.
      if (!box) return false;
      for (const PixelRect& r : within)
        if (r.intersects(*box)) return false;
      return true;
    });
    painter_.draw(cr.get(), stage, rootParent);
    // The skip function refers to this call's arguments, so it must not outlive the call.
    painter_.setSkip(nullptr);
    cairo_restore(cr.get());
  };
  const Occluder occluder = opaqueVideo(stage, stageToTarget, rects);
  if (!occluder.view) {
    paint(rects, true, nullptr);
  } else {
    // Around the picture: everything but the video. Over it: the video and what lies above
    // it only, and of the objects it lies in, only their children.
    const DisplayObject* view = occluder.view.get();
    paint(withoutRect(rects, occluder.pixels), true,
          [view](const DisplayObject& o) { return &o == view; });
    std::vector<PixelRect> over;
    for (const PixelRect& r : rects)
      if (PixelRect cut = r.intersect(occluder.pixels); !cut.empty()) over.push_back(cut);
    // Starts from the parent, so the video does not count as holding itself.
    auto holdsView = [view](const DisplayObject& o) {
      for (const DisplayObject* p = view->parent(); p; p = p->parent())
        if (p == &o) return true;
      return false;
    };
    // Relies on the painter asking about objects in drawing order. With siblings A, video, B, A is
    // left out, the video sets the flag, and B is drawn. The video's ancestors must pass, or the
    // walk would not get down to it.
    bool reached = false;
    painter_.setBare(holdsView);
    paint(over, false, [&](const DisplayObject& o) {
      if (&o == view) reached = true;
      return !reached && !holdsView(o);
    });
    // The test keeps a bare pointer to the video, which `occluder` holds only until this function
    // returns.
    painter_.setBare(nullptr);
  }
  cairo_surface_flush(target);
  return rects;
}

// Picks the largest opaque picture by its full area, provided some of it lies over `rects`; on a
// tie the earlier one stays. The result owns the video, which keeps it alive while painting.
StageRenderer::Occluder StageRenderer::opaqueVideo(const Stage& stage, const Matrix& stageToTarget,
                                                   const std::vector<PixelRect>& rects) {
  auto& videos = painter_.videosDrawn();
  std::erase_if(videos, [](const auto& w) { return w.expired(); });
  Occluder best;
  for (const auto& w : videos) {
    auto o = w.lock();
    const auto* video = dynamic_cast<const VideoView*>(o.get());
    if (!video) continue;
    const auto pixels = opaqueVideoPixels(*video, stage, stageToTarget);
    if (!pixels) continue;
    long long shown = 0;
    for (const PixelRect& r : rects) shown += r.intersect(*pixels).area();
    if (shown > 0 && pixels->area() > best.pixels.area()) best = {std::move(o), *pixels};
  }
  return best;
}

// The inverse cancels root's own matrix, which the painter applies again. The local painter shares
// the picture cache but gets no leaf cache, and the tracker and the remembered frame stay
// untouched.
void StageRenderer::drawWhole(cairo_t* cr, const DisplayObject& root, const Matrix& toDevice,
                              bool withBackground) {
  if (withBackground) paintBackground(cr);
  TreePainter painter(pictures_);
  painter.setFilterScale(deviceScale(toDevice));
  painter.draw(cr, root, toDevice * root.matrix().inverted());
}

}  // namespace lectern::rt
