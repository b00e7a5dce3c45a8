#pragma once
// module.xml to a module description. Checks everything that one file can tell by itself:
// well-formed XML, known elements and attributes, good numbers, frames within their clip,
// unique instance and linkage names. What needs the archive (media present, symbols of the
// right kind, no cycles) is module_check's.
#include <string_view>

#include "runtime/module/diagnostics.h"
#include "runtime/module/module_desc.h"

namespace lectern::rt::module {

// Limits that keep a hostile file from costing unbounded time or memory.
inline constexpr int kMaxFrames = 100000;
inline constexpr int kMaxNesting = 32;
inline constexpr int kMaxElements = 200000;

// True when `text` described a module without problems; `out` is only meaningful then.
bool parseModuleXml(std::string_view text, ModuleDesc& out, Diagnostics& diags);

// A media path inside a module: relative, '/'-separated, no empty, "." or ".." segments, no
// backslash, colon or control characters. Keeps a source path from reaching outside its folder.
bool isSafeMediaPath(std::string_view path);

}  // namespace lectern::rt::module
