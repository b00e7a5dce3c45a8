/*
 * Keeps the limits in force in one shared value that a scope object replaces and later restores,
 * so scopes must nest.
 */
#include "runtime/core/cost_limits.h"

namespace lectern::rt {
namespace {
CostLimits& current() {
  static CostLimits limits;
  return limits;
}
}  // namespace

const CostLimits& costLimits() {
  return current();
}

ScopedCostLimits::ScopedCostLimits(const CostLimits& limits) : previous_(current()) {
  current() = limits;
}

ScopedCostLimits::~ScopedCostLimits() {
  current() = previous_;
}

}  // namespace lectern::rt
