// Module file bytes, as a book folder could hold them, read into a module. Any input must end
// in a module or in a load error: no crash, no hang, no unbounded memory.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "runtime/module/module_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lectern::rt::module::ArchiveLimits limits;
  limits.maxEntryBytes = 4u << 20;  // smaller caps keep each run fast; the logic is the same
  limits.maxTotalBytes = 16u << 20;
  std::string error;
  auto m = lectern::rt::module::readModule(std::span(data, size), error, limits);
  (void)m;
  return 0;
}
