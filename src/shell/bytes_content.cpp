#include "shell/bytes_content.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace lectern::shell {

std::optional<Bytes> bytesContent::read(const std::filesystem::path& file, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<Bytes> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) return fail("is a folder");
  std::ifstream in(file, std::ios::binary);
  if (!in) return fail(std::strerror(errno));
  Bytes bytes;
  char buffer[64 * 1024];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    bytes.insert(bytes.end(), buffer, buffer + in.gcount());
    if (in.eof()) break;
  }
  if (in.bad()) return fail("read error");
  return bytes;
}

}  // namespace lectern::shell
