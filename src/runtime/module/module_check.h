#pragma once
// Checks of a module description against its library and media: every symbol that is placed
// exists and is of the right kind, every media path is present, no clip contains itself, no
// objects mask one another in a ring, and no symbol expands into more objects, path commands
// or text than the limits below.
#include <functional>
#include <string>

#include "runtime/module/diagnostics.h"
#include "runtime/module/module_desc.h"

namespace lectern::rt::module {

// One instance of any symbol may build at most this many display objects (over all its frames),
// path commands and characters of text: the work of building and first drawing it, done on
// the loop, stays within a tenth of a second or so.
inline constexpr double kMaxInstanceObjects = 100000;
inline constexpr double kMaxInstancePathCommands = 200000;
inline constexpr double kMaxInstanceTextBytes = 256 * 1024;
// Clips inside clips, through symbols and inline clips alike, at most this deep.
inline constexpr std::size_t kMaxDepth = 64;

// `hasMedia` answers whether a media path is present (in the archive, or the source folder).
void checkModule(const ModuleDesc& desc, const std::function<bool(const std::string&)>& hasMedia,
                 Diagnostics& diags);

// Every media path that the description uses, each once, in a stable order.
std::vector<std::string> mediaPaths(const ModuleDesc& desc);

}  // namespace lectern::rt::module
