#pragma once
// Path data in the syntax of SVG's `d` attribute (M L H V C S Q T A Z, absolute and relative),
// resolved into absolute move/line/quad/cubic/close commands; elliptical arcs become cubics.
#include <string>
#include <string_view>
#include <vector>

#include "runtime/module/module_desc.h"

namespace lectern::rt::module {

// Appends the commands of `d` to `out`. On malformed data returns false with a message that
// names the position; `out` then holds what came before it.
bool parsePathData(std::string_view d, std::vector<PathCommand>& out, std::string& error);

}  // namespace lectern::rt::module
