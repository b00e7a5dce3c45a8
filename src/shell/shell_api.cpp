/*
 * Climbs two levels from a page, checking types, and gives null when either step fails.
 */
#include "shell/shell_api.h"

#include "runtime/module/loader.h"

namespace lectern::shell {

ShellApi* shellOf(const rt::DisplayObject& page) {
  auto* holder = dynamic_cast<rt::Loader*>(page.parent());
  if (!holder || !holder->parent()) return nullptr;
  return dynamic_cast<ShellApi*>(holder->parent());
}

}  // namespace lectern::shell
