// module.xml text through the packer's checks and, when it passes them, packed (every picture a
// tiny valid one, every sound a few bytes) and loaded. Reaching the description's rules and the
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

namespace {

using lectern::rt::module::Bytes;

// A 1 x 1 PNG.
const Bytes kPng = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d,
                    0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01,
                    0x08, 0x06, 0x00, 0x00, 0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00,
                    0x0d, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0,
                    0x1f, 0x00, 0x05, 0x00, 0x01, 0xff, 0x89, 0x99, 0x3d, 0x1d, 0x00, 0x00,
                    0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

std::optional<Bytes> media(const std::string& path) {
  auto ends = [&](std::string_view ext) {
    return path.size() >= ext.size() &&
           path.compare(path.size() - ext.size(), ext.size(), ext) == 0;
  };
  if (ends(".png")) return kPng;
  if (ends(".svg")) {
    std::string_view svg = "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>";
    return Bytes(svg.begin(), svg.end());
  }
  return Bytes{'R', 'I', 'F', 'F'};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto packed = lectern::rt::module::packModule(text, "module.xml", media);
  if (packed.bytes) lectern::fuzz::exerciseModule(std::move(*packed.bytes));
  if (std::getenv("LECTERN_FUZZ_SHOW") && !packed.errors.empty())
    std::fprintf(stderr, "%s\n", packed.errors[0].c_str());
  return 0;
}
