/*
 * Registers the Custom15 controller; its whole behaviour is inline in the header.
 */
#include "exercises/custom15.h"

#include "content/controller_registry.h"

namespace lectern::exercises {

LECTERN_ACTIVITY_CONTROLLER("Custom15", Custom15);

}  // namespace lectern::exercises
