#pragma once
// Volume and pan of a channel, or of a display object for the timeline sounds of its subtree.
#include <algorithm>
#include <cmath>

namespace lectern::rt {

// Gains of the left and right output. Gains compose by multiplication (a transform inside
// another, a clip inside its parent).
struct StereoGain {
  float left = 1, right = 1;
  StereoGain operator*(const StereoGain& o) const { return {left * o.left, right * o.right}; }
  bool operator==(const StereoGain&) const = default;
};

struct SoundTransform {
  double volume = 1;  // 0 silent, 1 full
  double pan = 0;     // -1 left only, 0 centre, 1 right only

  // The volume is held to 0..1 (nothing is amplified) and the pan to -1..1; a pan towards one
  // side fades the other side linearly and leaves the near side at the volume.
  StereoGain gains() const {
    double v = std::isfinite(volume) ? std::clamp(volume, 0.0, 1.0) : 0.0;
    double p = std::isfinite(pan) ? std::clamp(pan, -1.0, 1.0) : 0.0;
    return {static_cast<float>(v * (p > 0 ? 1 - p : 1)),
            static_cast<float>(v * (p < 0 ? 1 + p : 1))};
  }
  bool operator==(const SoundTransform&) const = default;
};

}  // namespace lectern::rt
