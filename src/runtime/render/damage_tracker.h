#pragma once
// Which parts of the target must be drawn again. Each walk records, for every object drawn, what
// its look depends on (its change generation, its device matrix and colour transform, its place
// among its siblings, its mask's state) and where it paints; an object whose record differs
// from the last walk's damages its old and its new place. Objects gone since (removed, hidden)
// damage their old place. A container's own change is seen through its children, whose
// matrices and colours follow it; a container with filters or a mask is redrawn whole when
// anything inside it changes, since its result depends on all of it.
#include <cstdint>
#include <unordered_map>

#include "runtime/display/display_object.h"
#include "runtime/graphics/damage_region.h"
#include "runtime/graphics/pixel_rect.h"

namespace lectern::rt {

class DamageTracker {
 public:
  // Walks `root` (drawn through rootToDevice * root's matrix) and adds every changed area to
  // `damage`. The first walk, and the first after reset(), damages everything it records.
  void update(const DisplayObject& root, const Matrix& rootToDevice, double filterScale,
              DamageRegion& damage);
  // Forgets every record (the target was redrawn whole or replaced).
  void reset() { records_.clear(); }

  // The device box of an object's subtree as of the last walk, or null when it was not drawn.
  const PixelRect* boxOf(const DisplayObject& o) const;
  std::size_t recordCount() const { return records_.size(); }

 private:
  struct Look {
    std::uint64_t generation = 0;  // the object's own (a button's look's newest)
    std::uint64_t extra = 0;       // a shape's drawing count
    std::uint64_t maskGeneration = 0;
    Matrix maskMatrix;
    bool operator==(const Look&) const = default;
  };
  struct Record {
    Look look;
    Matrix matrix;
    ColorTransform color;
    std::uint64_t parent = 0;
    int index = 0;
    PixelRect box;  // the subtree's
    PixelRect own;  // its own content
  };
  struct Walk {
    PixelRect box;
    bool damaged = false;
  };
  Walk walk(const DisplayObject& o, const Matrix& parent, const ColorTransform& parentColor,
            std::uint64_t parentId, int index, double filterScale, DamageRegion& damage);

  std::unordered_map<std::uint64_t, Record> records_, previous_;
};

}  // namespace lectern::rt
