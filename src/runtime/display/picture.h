#pragma once
// An immutable image in memory. The graphics layer supplies the concrete kinds (decoded PNG,
// rendered SVG, an offscreen bitmap's snapshot); the display tree only needs its size.
namespace lectern::rt {

class Picture {
 public:
  virtual ~Picture() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;
};

}  // namespace lectern::rt
