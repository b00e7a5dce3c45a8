#pragma once
// Paints display subtrees with Cairo: shapes, bitmaps, text and button looks, with colour
// transforms (alpha included) concatenated down to each leaf, masks and drop shadows. Matrices
// given here are device matrices: from the object's own space to the target's pixels.
#include <cairo.h>

#include <functional>
#include <memory>
#include <vector>

#include "runtime/display/display_object.h"
#include "runtime/graphics/picture_cache.h"
#include "runtime/render/leaf_cache.h"

namespace lectern::rt {

class TreePainter {
 public:
  // With `leaves`, drawings and text that keep their look are copied from rasters.
  explicit TreePainter(PictureCache& pictures, LeafCache* leaves = nullptr)
      : pictures_(pictures), leaves_(leaves) {}

  // Device pixels per stage unit: filter distances and blurs are in stage units.
  void setFilterScale(double s) { filterScale_ = s; }
  double filterScale() const { return filterScale_; }
  // Strokes are cut to what can reach the clip's rows (less work for long ones; the pixels there
  // can differ by a rounding step).
  void setCullStrokes(bool on) { cullStrokes_ = on; }
  // Video views hear of the device pixels they are drawn over, and their pictures follow.
  // Only for the screen's frames: a drawing into a bitmap or a screenshot is a one-off.
  void setTellsVideoSizes(bool on) { tellsVideoSizes_ = on; }
  // The video views that told their sizes so far (some may be gone), each once.
  std::vector<std::weak_ptr<const DisplayObject>>& videosDrawn() { return videosDrawn_; }
  // Subtrees for which `skip` answers true are not drawn (they lie outside what is redrawn).
  void setSkip(std::function<bool(const DisplayObject&)> skip) { skip_ = std::move(skip); }
  // Objects for which `bare` answers true are drawn without their own content (their children
  // still are).
  void setBare(std::function<bool(const DisplayObject&)> bare) { bare_ = std::move(bare); }

  // Draws `o` (when visible) through `parentToDevice` * o's matrix, under the parent's
  // concatenated colour transform. Masks are drawn only for what they mask.
  void draw(cairo_t* cr, const DisplayObject& o, const Matrix& parentToDevice,
            const ColorTransform& parentColor = {});
  // Draws `o` as the root of what is drawn: `toDevice` and `color` take the place of its own
  // transform and colour transform, and its own filters are left out (its visibility and mask
  // still count; a mask object is drawn too).
  void drawAsRoot(cairo_t* cr, const DisplayObject& o, const Matrix& toDevice,
                  const ColorTransform& color = {});

 private:
  enum class Mode { Normal, Coverage };
  void drawNode(cairo_t* cr, const DisplayObject& o, const Matrix& parent,
                const ColorTransform& parentColor, Mode mode);
  // The object with its mask but without its filters.
  void drawMaskedOrPlain(cairo_t* cr, const DisplayObject& o, const Matrix& m,
                         const ColorTransform& ct, Mode mode);
  void drawFiltered(cairo_t* cr, const DisplayObject& o, const Matrix& m, const ColorTransform& ct);
  // Content and children, nothing else.
  void drawBody(cairo_t* cr, const DisplayObject& o, const Matrix& m, const ColorTransform& ct,
                Mode mode);
  void drawContent(cairo_t* cr, const DisplayObject& o, const Matrix& m, const ColorTransform& ct,
                   Mode mode);

  PictureCache& pictures_;
  LeafCache* leaves_;
  double filterScale_ = 1;
  bool cullStrokes_ = false;
  bool tellsVideoSizes_ = false;
  std::vector<std::weak_ptr<const DisplayObject>> videosDrawn_;
  std::function<bool(const DisplayObject&)> skip_;
  std::function<bool(const DisplayObject&)> bare_;
};

// Cairo's matrix from ours.
inline cairo_matrix_t cairoMatrix(const Matrix& m) {
  cairo_matrix_t c;
  cairo_matrix_init(&c, m.a, m.b, m.c, m.d, m.tx, m.ty);
  return c;
}

}  // namespace lectern::rt
