#pragma once
// The two ways the program runs: in a full-screen window, or headless.
#include "options.h"
#include "show.h"

namespace lectern::rt {
class Loop;
}

namespace lectern::app {

// Each returns the process exit code.
int runHeadless(rt::Loop& loop, Show& show, const Options& options);
int runInWindow(rt::Loop& loop, Show& show, const Options& options);

}  // namespace lectern::app
