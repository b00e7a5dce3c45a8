#pragma once
// The pixels a video's pictures are shown over, as the renderer last drew its view (none: the
// video's own size), and whether they are stretched smoothly (bilinear) or to the nearest pixel.

namespace lectern::rt {

struct PictureSize {
  int width = 0, height = 0;
  bool smooth = false;
  bool operator==(const PictureSize&) const = default;
};

}  // namespace lectern::rt
