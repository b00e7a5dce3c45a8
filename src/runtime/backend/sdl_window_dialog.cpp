// What system dialogs need of the SDL window: its X11 id to stand over, and its pending input
// dropped once a dialog that held the loop has closed.
// Our header first: the X11 headers that SDL_syswm.h brings define macros (None, Status).
#include "runtime/backend/sdl_window.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace lectern::rt {

unsigned long SdlWindow::x11Window() const {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window_ && SDL_GetWindowWMInfo(window_, &info) && info.subsystem == SDL_SYSWM_X11)
    return info.info.x11.window;
#endif
  return 0;
}

void SdlWindow::dropPendingInput() {
#if defined(SDL_VIDEO_DRIVER_X11)
  // A round trip first: whatever the server delivered before it is then in our queue.
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window_ && SDL_GetWindowWMInfo(window_, &info) && info.subsystem == SDL_SYSWM_X11)
    XSync(info.info.x11.display, False);
#endif
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_KEYDOWN, SDL_MOUSEWHEEL);  // keys, text, the mouse
  SDL_FlushEvents(SDL_FINGERDOWN, SDL_MULTIGESTURE);
  // A finger lifted meanwhile no longer holds the pointer.
  finger_ = -1;
}

}  // namespace lectern::rt
