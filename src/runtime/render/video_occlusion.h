#pragma once
// Where a video picture hides what lies below it. A picture drawn at full alpha, with no mask or
// filter on the way from the stage, and copied onto whole pixels replaces every pixel of its
// rectangle (it is opaque and drawn with Cairo's SOURCE operator), so the renderer need not paint
// the background or anything below it there.
#include <optional>
#include <vector>

#include "runtime/display/stage.h"
#include "runtime/graphics/pixel_rect.h"

namespace lectern::rt {

class VideoView;

// The device pixels that `view`'s picture replaces whole when `stage` is drawn through
// `stageToTarget`; none when something below may show through or it is not on `stage`.
std::optional<PixelRect> opaqueVideoPixels(const VideoView& view, const Stage& stage,
                                           const Matrix& stageToTarget);

// `rects` (not overlapping each other) without the pixels of `hole`, still not overlapping.
std::vector<PixelRect> withoutRect(const std::vector<PixelRect>& rects, const PixelRect& hole);

}  // namespace lectern::rt
