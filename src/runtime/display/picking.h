#pragma once
// Which object takes the pointer at a point: the top-most painted geometry decides, then the
// two pointer flags pick the object that hears it.
//
// Children are tried top to bottom, a container's own content last. Invisible objects, masks
// and points outside an object's mask are skipped. A leaf that takes the pointer itself (text
// field, button) takes the hit when it is mouse-enabled; plain content (shapes, bitmaps) gives
// its hit to its container. A container whose children take no pointer (mouseChildren false)
// takes every hit on its subtree itself. Whoever would take a hit but is not mouse-enabled
// lets it pass through to what lies beneath.
#include "runtime/display/geometry.h"

namespace lectern::rt {

class Container;
class DisplayObject;

// The object under the global point below `root`, or null when nothing takes it.
DisplayObject* pickTarget(Container& root, Point global);

}  // namespace lectern::rt
