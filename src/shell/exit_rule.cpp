/*
 * Picks the exit step from two flags; desktop() wins, so heldByHostLoader matters only elsewhere.
 */
#include "shell/exit_rule.h"

namespace lectern::shell {

ExitStep exitStep(const BuildConstants& constants, bool heldByHostLoader) {
  if (constants.desktop() || !heldByHostLoader) return ExitStep::EndApplication;
  return ExitStep::UnloadFromHost;
}

}  // namespace lectern::shell
