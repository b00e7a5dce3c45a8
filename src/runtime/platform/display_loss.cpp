#include "runtime/platform/display_loss.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include "runtime/core/log.h"
#include "runtime/platform/application_exit.h"

namespace lectern::rt {
namespace {

// Xlib ends the process itself when this returns; it never does.
int onDisplayLost(Display*) {
  log("lectern: the connection to the display was lost; saving what must not be lost and ending");
  if (ApplicationExit* app = ApplicationExit::current()) app->runExitSaves(false);
  ::_exit(1);
}

}  // namespace

void saveWhenTheDisplayIsLost() {
  XSetIOErrorHandler(onDisplayLost);
}

}  // namespace lectern::rt
