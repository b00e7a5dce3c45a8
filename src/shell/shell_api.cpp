#include "shell/shell_api.h"

#include "runtime/display/container.h"

namespace lectern::shell {

ShellApi* shellOf(const rt::DisplayObject& page) {
  rt::Container* holder = page.parent();
  if (!holder || !holder->parent()) return nullptr;
  return dynamic_cast<ShellApi*>(holder->parent());
}

}  // namespace lectern::shell
