#pragma once
// The extension of every module file: pages, animation movies and game modules alike.
#include <string_view>

namespace lectern::rt {

inline constexpr std::string_view kModuleExtension = ".lmod";

// The name of the description inside every module file.
inline constexpr std::string_view kModuleXmlName = "module.xml";

}  // namespace lectern::rt
