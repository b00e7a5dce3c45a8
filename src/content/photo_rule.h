#pragma once
// The photo rule: a photo viewer's load item that names a module (the module extension, dot
// included, anywhere in it and in the same case) is an animation under swf/; anything else is a
// video under video/.
#include <string_view>

#include "runtime/module/module_extension.h"

namespace lectern::content {

enum class PhotoFolder { Swf, Movie };

PhotoFolder photoFolderFor(std::string_view loadItem,
                           std::string_view moduleExtension = rt::kModuleExtension);

}  // namespace lectern::content
