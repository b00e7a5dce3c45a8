#pragma once
// The whole-file read that comes before every module or animation load: modules always load
// from bytes in memory, never from a location.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lectern::shell {

using Bytes = std::vector<std::uint8_t>;

class bytesContent {
 public:
  // Reads every byte of the file. On failure returns nothing and says why in `error`; it
  // neither logs nor retries (the caller decides). A file larger than a module may be
  // (costLimits().moduleFileBytes) is refused before it is read; without `error` to say so,
  // that refusal is logged here.
  static std::optional<Bytes> read(const std::filesystem::path& file, std::string* error = nullptr);
};

}  // namespace lectern::shell
