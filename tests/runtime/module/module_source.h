#pragma once
// Module files built in tests from a small in-memory source: module.xml text plus media.
#include <map>
#include <string>
#include <string_view>

#include "runtime/module/module_pack.h"

namespace lectern::rt::module::testing {

using MediaFiles = std::map<std::string, Bytes>;

inline Bytes bytesOf(std::string_view s) {
  return Bytes(s.begin(), s.end());
}

// Packs `xml` with `media`; errors are in the result.
inline PackResult pack(std::string_view xml, const MediaFiles& media = {}) {
  return packModule(xml, "module.xml", [&](const std::string& path) -> std::optional<Bytes> {
    auto it = media.find(path);
    if (it == media.end()) return std::nullopt;
    return it->second;
  });
}

}  // namespace lectern::rt::module::testing
