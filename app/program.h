#pragma once
// The two ways the program runs: in a full-screen window, or headless. Each makes the sound
// output it needs (the audio device in a window, the null device headless) and ends when the
// book asks for the application's exit, when the time limit is reached, on a stop signal
// (SIGINT, SIGTERM, SIGHUP: through the application's exit, so the whiteboard saves first), or (in
// a window) when the window is closed.
#include "options.h"
#include "show.h"

namespace lectern::rt {
class ApplicationExit;
class Loop;
class StopSignals;
}  // namespace lectern::rt

namespace lectern::app {

// Each returns the process exit code.
int runHeadless(rt::Loop& loop, Show& show, const Options& options, rt::ApplicationExit& exit,
                const rt::StopSignals& signals);
int runInWindow(rt::Loop& loop, Show& show, const Options& options, rt::ApplicationExit& exit,
                const rt::StopSignals& signals);

}  // namespace lectern::app
