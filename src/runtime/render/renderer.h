#pragma once
// The renderer's public face: drawing the stage frame after frame (StageRenderer) and drawing
// display objects into offscreen bitmaps.
#include <optional>

#include "runtime/display/display_object.h"
#include "runtime/graphics/bitmap_data.h"
#include "runtime/graphics/pixel_rect.h"
#include "runtime/render/stage_renderer.h"

namespace lectern::rt {

enum class BlendMode { Normal, Difference };

struct BitmapDrawOptions {
  Matrix matrix;                  // from the source's own space to the bitmap's pixels
  ColorTransform color;           // applied on top of the source's own colour transforms
  std::optional<PixelRect> clip;  // only these pixels change
  BlendMode blend = BlendMode::Normal;
  // Long strokes are cut to the parts that can reach the clip's rows: drawn faster, but not
  // always to the same pixels (the rasteriser merges almost straight runs of segments into one
  // edge, and a cut run rounds a hair differently), so nothing that must be exact uses it.
  bool cullStrokes = false;
};

// Draws `source` and its subtree into `target` as it would appear on the stage, except that
// its own transform, alpha, colour transform and filters are left out (`options` place and tint
// it); its children's are kept, and masks apply.
void drawIntoBitmap(BitmapData& target, const DisplayObject& source,
                    const BitmapDrawOptions& options = {});
// The same into any image surface (an A8 one keeps only how much of each pixel is painted).
void drawIntoSurface(cairo_surface_t* target, const DisplayObject& source,
                     const BitmapDrawOptions& options = {});

}  // namespace lectern::rt
