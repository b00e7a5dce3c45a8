// Module file bytes, as a book folder could hold them, through the loader. Any input must end
// in a module or in a load error: no crash, no hang, no unbounded memory.
#include <cstddef>
#include <cstdint>

#include "exercise_module.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lectern::fuzz::exerciseModule({data, data + size});
  return 0;
}
