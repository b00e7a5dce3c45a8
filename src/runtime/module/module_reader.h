#pragma once
// A module file's bytes to its checked description and media, without display objects. This
// is all of loading that can fail on a bad file: what comes after it only builds objects.
#include <map>
#include <memory>
#include <span>
#include <string>

#include "runtime/module/module_desc.h"
#include "runtime/module/zip_archive.h"

namespace lectern::rt::module {

inline constexpr std::uint64_t kMaxModuleXmlBytes = 8u << 20;

struct ModuleData {
  ModuleDesc desc;
  std::map<std::string, std::shared_ptr<const Bytes>> media;  // by path: every one desc uses
};

// Gives none, with one line saying why, when the bytes are not a good module.
std::unique_ptr<ModuleData> readModule(std::span<const std::uint8_t> bytes, std::string& error,
                                       const ArchiveLimits& limits = {});

// The media type of a media path, by its extension ("image/png", "audio/ogg", ...).
std::string mediaType(const std::string& path);

}  // namespace lectern::rt::module
