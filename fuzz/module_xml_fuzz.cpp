// module.xml text through the packer's checks and, when it passes them, packed with stub media
// (stub_media.h) and loaded. Reaching the description's rules and the
// building of display objects directly, past the archive layer that mutations mostly break.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "exercise_module.h"
#include "runtime/module/module_pack.h"
#include "stub_media.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto packed = lectern::rt::module::packModule(text, "module.xml", lectern::fuzz::stubMedia);
  if (packed.bytes) lectern::fuzz::exerciseModule(std::move(*packed.bytes));
  if (std::getenv("LECTERN_FUZZ_SHOW") && !packed.errors.empty())
    std::fprintf(stderr, "%s\n", packed.errors[0].c_str());
  return 0;
}
