#pragma once
// Draws a stage into a target surface frame after frame, redrawing only what changed: an
// unchanged frame costs a comparison of two numbers. Also draws whole trees on demand
// (screenshots, printing) without disturbing the frame-to-frame record.
#include <cairo.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/display/stage.h"
#include "runtime/graphics/picture_cache.h"
#include "runtime/graphics/pixel_rect.h"
#include "runtime/render/damage_tracker.h"
#include "runtime/render/leaf_cache.h"
#include "runtime/render/tree_painter.h"

namespace lectern::rt {

class StageRenderer {
 public:
  StageRenderer();

  // The colour behind everything (0xRRGGBB).
  void setBackground(std::uint32_t rgb);

  // Brings `target` (an image surface that keeps what was drawn into it last time) up to date
  // with `stage` drawn through `stageToTarget`. Returns the target pixels that were drawn: empty
  // when nothing changed. A new target, size or matrix, or `everything`, draws the whole target.
  std::vector<PixelRect> render(Stage& stage, cairo_surface_t* target, const Matrix& stageToTarget,
                                bool everything = false);

  // Draws `root` and its subtree into cr, `toDevice` mapping root's own space (root's transform is
  // left out, as when drawing an object into a bitmap), with
  // the background first when `withBackground`.
  void drawWhole(cairo_t* cr, const DisplayObject& root, const Matrix& toDevice,
                 bool withBackground = true);

  PictureCache& pictures() { return pictures_; }
  LeafCache& leaves() { return leaves_; }
  // Number of frames that drew something (tests of the unchanged-frame path).
  std::uint64_t framesDrawn() const { return framesDrawn_; }

 private:
  void paintBackground(cairo_t* cr);
  // The video drawn last whose opaque picture hides the most, among those over `rects`.
  struct Occluder {
    std::shared_ptr<const DisplayObject> view;
    PixelRect pixels;
  };
  Occluder opaqueVideo(const Stage& stage, const Matrix& stageToTarget,
                       const std::vector<PixelRect>& rects);

  PictureCache pictures_;
  LeafCache leaves_;
  TreePainter painter_;
  DamageTracker tracker_;
  double bgR_ = 1, bgG_ = 1, bgB_ = 1;
  std::uint64_t drawnGeneration_ = 0;
  const void* lastTarget_ = nullptr;
  int lastWidth_ = 0, lastHeight_ = 0;
  Matrix lastMatrix_;
  bool fresh_ = true;
  std::uint64_t framesDrawn_ = 0;
};

// Device pixels per stage unit of a matrix (filters scale with it).
double deviceScale(const Matrix& m);

}  // namespace lectern::rt
