#pragma once
// Runs handler code so that an exception it throws is written to the debug log and stops only
// that handler: the loop, the rest of an event's listeners and the caller go on.
#include <exception>
#include <string>

#include "runtime/core/log.h"

namespace lectern::rt {

template <class F>
void runGuarded(F&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    log(std::string("Error: uncaught exception in a handler: ") + e.what());
  } catch (...) {
    log("Error: uncaught exception in a handler");
  }
}

}  // namespace lectern::rt
