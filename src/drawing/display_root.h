#pragma once
// Where a display object belongs, as the overlap test sees it: the root of its module (the
// topmost container of the module's tree) and its full transform to the screen.
#include <string>

#include "runtime/display/display_object.h"

namespace lectern::drawing {

// The module root: the ancestor that sits directly in a module loader or on the stage (the
// stage itself for the stage). Null for an object that is not on the stage.
const rt::DisplayObject* moduleRoot(const rt::DisplayObject& object);

// The object's own transform combined with those of all its ancestors and with the stage's
// scaling to the window (just the tree's product for an object off the stage).
rt::Matrix screenMatrix(const rt::DisplayObject& object);

// The object's default text form, "[object " + its runtime class + "]".
std::string defaultText(const rt::DisplayObject& object);

}  // namespace lectern::drawing
