// The key codes of text_input_keys.h are the window system's own symbols.
#include <SDL_keycode.h>

#include "runtime/display/text_input_keys.h"

namespace lectern::rt::keys {

static_assert(kBackspace == SDLK_BACKSPACE && kTab == SDLK_TAB && kReturn == SDLK_RETURN);
static_assert(kDelete == SDLK_DELETE && kLetterV == SDLK_v);
static_assert(kHome == SDLK_HOME && kEnd == SDLK_END);
static_assert(kPageUp == SDLK_PAGEUP && kPageDown == SDLK_PAGEDOWN);
static_assert(kLeft == SDLK_LEFT && kRight == SDLK_RIGHT && kUp == SDLK_UP && kDown == SDLK_DOWN);
static_assert(kKeypadEnter == SDLK_KP_ENTER);

}  // namespace lectern::rt::keys
