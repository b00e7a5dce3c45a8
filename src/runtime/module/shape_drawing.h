#pragma once
// A module shape's parts drawn into a Graphics command list: each part with its own line style
// and fill, cubic segments approximated by quadratic ones (Graphics draws quadratics only).
#include "runtime/module/module_desc.h"

namespace lectern::rt {

class Graphics;

void drawShape(const module::ShapeDesc& shape, Graphics& g);

}  // namespace lectern::rt
