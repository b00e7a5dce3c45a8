/*
 * Gives the shape's graphics a callback that marks the shape changed.
 */
#include "runtime/display/shape.h"

namespace lectern::rt {

Shape::Shape() : graphics_([this] { markChanged(); }) {}

}  // namespace lectern::rt
