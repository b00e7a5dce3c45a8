#pragma once
// Checks of a module description against its library and media: every symbol that is placed
// exists and is of the right kind, every media path is present, no clip contains itself, and
// no symbol expands into an unbounded number of objects.
#include <functional>
#include <string>

#include "runtime/module/diagnostics.h"
#include "runtime/module/module_desc.h"

namespace lectern::rt::module {

// One instance of any symbol may build at most this many display objects (over all its frames).
inline constexpr double kMaxInstanceObjects = 100000;
// Clips inside clips, through symbols and inline clips alike, at most this deep.
inline constexpr std::size_t kMaxDepth = 64;

// `hasMedia` answers whether a media path is present (in the archive, or the source folder).
void checkModule(const ModuleDesc& desc, const std::function<bool(const std::string&)>& hasMedia,
                 Diagnostics& diags);

// Every media path that the description uses, each once, in a stable order.
std::vector<std::string> mediaPaths(const ModuleDesc& desc);

}  // namespace lectern::rt::module
