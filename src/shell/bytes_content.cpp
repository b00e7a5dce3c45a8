#include "shell/bytes_content.h"

#include <cerrno>

#include "runtime/core/cost_limits.h"
#include "runtime/core/log.h"
#include "runtime/platform/file_io.h"

namespace lectern::shell {

std::optional<Bytes> bytesContent::read(const std::filesystem::path& file, std::string* error) {
  auto bytes = rt::readWholeFile(file, rt::costLimits().moduleFileBytes);
  if (!bytes) {
    // A caller that does not ask why could not say that the file was refused for its size.
    if (!error && bytes.error().code == EFBIG)
      rt::log("Error: file refused, too large to load: " + bytes.error().message);
    if (error) *error = bytes.error().message;
    return std::nullopt;
  }
  return std::move(bytes.value());
}

}  // namespace lectern::shell
