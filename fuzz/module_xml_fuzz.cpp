// module.xml text through the parser and the checks (the archive layer left out, so the fuzzer
// reaches the description's rules directly). Media all count as present.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/module/module_check.h"
#include "runtime/module/module_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace lectern::rt::module;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  ModuleDesc desc;
  Diagnostics diags;
  if (parseModuleXml(text, desc, diags))
    checkModule(
        desc, [](const std::string&) { return true; }, diags);
  (void)diags.format("module.xml");
  return 0;
}
