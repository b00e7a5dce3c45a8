#include "runtime/display/picking.h"

#include "runtime/display/container.h"

namespace lectern::rt {
namespace {

// Is `object` (whose visibility the caller checked) shown at the global point at all?
bool reachable(const DisplayObject& object, Point global) {
  return !object.isMask() && object.insideMask(global);
}

DisplayObject* pickIn(Container& container, const Matrix& toGlobal, Point global) {
  const auto& children = container.children();
  for (std::size_t i = children.size(); i-- > 0;) {
    DisplayObject& child = *children[i];
    if (!child.visible() || !reachable(child, global)) continue;
    Matrix childToGlobal = toGlobal * child.matrix();
    if (Container* sub = child.asContainer()) {
      if (sub->mouseChildren()) {
        if (DisplayObject* hit = pickIn(*sub, childToGlobal, global)) return hit;
      } else if (sub->mouseEnabled() && sub->paintedAt(childToGlobal.inverted().apply(global))) {
        return sub;
      }
      continue;
    }
    Point local = childToGlobal.inverted().apply(global);
    // The content box bounds everything a leaf paints: a cheap refusal before the exact test.
    if (!child.contentBox().contains(local) || !child.paintedAt(local)) continue;
    if (child.takesPointer()) {
      if (child.mouseEnabled()) return &child;
    } else if (container.mouseEnabled()) {
      return &container;  // plain content belongs to its container
    }
  }
  if (container.mouseEnabled() && container.contentHit(toGlobal.inverted().apply(global)))
    return &container;
  return nullptr;
}

}  // namespace

DisplayObject* pickTarget(Container& root, Point global) {
  if (!root.visible() || !reachable(root, global)) return nullptr;
  return pickIn(root, root.concatenatedMatrix(), global);
}

}  // namespace lectern::rt
