#include "shell/bytes_content.h"

#include "runtime/platform/file_io.h"

namespace lectern::shell {

std::optional<Bytes> bytesContent::read(const std::filesystem::path& file, std::string* error) {
  auto bytes = rt::readWholeFile(file);
  if (!bytes) {
    if (error) *error = bytes.error().message;
    return std::nullopt;
  }
  return std::move(bytes.value());
}

}  // namespace lectern::shell
