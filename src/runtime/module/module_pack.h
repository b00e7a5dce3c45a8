#pragma once
// The packer's work: a module source (module.xml plus the media it names) checked and written
// as one module file. The lectern-pack tool and the tests share it.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/module/zip_archive.h"

namespace lectern::rt::module {

struct PackResult {
  std::optional<Bytes> bytes;       // the module file; none when there were errors
  std::vector<std::string> errors;  // "file:line: message"
};

// `xmlFile` names module.xml in messages. `readMedia` gives a media file of the source by its
// path relative to the source folder, or none when there is no such file.
PackResult packModule(std::string_view xmlText, std::string_view xmlFile,
                      const std::function<std::optional<Bytes>(const std::string&)>& readMedia);

}  // namespace lectern::rt::module
