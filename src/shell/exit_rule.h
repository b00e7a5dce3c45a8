#pragma once
// What exitALL does once the pages are unloaded: the desktop build ends the application; the
// device build asks the host's module loader to unload the shell, or, run without a host,
// ends the application itself.
#include "shell/path_const.h"

namespace lectern::shell {

enum class ExitStep { EndApplication, UnloadFromHost };

ExitStep exitStep(const BuildConstants& constants, bool heldByHostLoader);

}  // namespace lectern::shell
