/*
 * Keeps one process-wide decoder in a function-local static, empty until set; callers get a
 * reference to it.
 */
#include "runtime/module/module_sounds.h"

namespace lectern::rt {
namespace {
ModuleSoundDecoder& slot() {
  static ModuleSoundDecoder decoder;
  return decoder;
}
}  // namespace

void setModuleSoundDecoder(ModuleSoundDecoder decoder) {
  slot() = std::move(decoder);
}
const ModuleSoundDecoder& moduleSoundDecoder() {
  return slot();
}

}  // namespace lectern::rt
