#pragma once
// The properties a placement gives its object on a frame: the keys up to that frame folded
// together (a key's unset fields keep the earlier keys' values) and, when the key in force
// tweens, each value moved linearly towards the next key's.
#include "runtime/display/timeline_def.h"

namespace lectern::rt {

// The props in force on `frame` (which should lie in the placement's span). A field is set when
// some key up to the frame sets it, or, while tweening, when the next key does (the tween then
// starts from the object's default value).
PlacementProps propsAtFrame(const Placement& placement, int frame);

// Applies the set fields of `props` to `object`. With `previous`, only the fields whose value
// differs from it are applied, so that a value that the timeline does not animate can be changed
// by code and stays as code left it.
void applyProps(DisplayObject& object, const PlacementProps& props,
                const PlacementProps* previous = nullptr);

}  // namespace lectern::rt
