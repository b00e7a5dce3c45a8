/*
 * Supplies the clipboard that pasted text is read from: the SDL one, unless a live override has
 * put its own in front.
 */
#include "runtime/display/text_input_clipboard.h"

#include <SDL.h>

namespace lectern::rt {
namespace {

class SdlClipboard final : public Clipboard {
 public:
  std::string text() override {
    // Without SDL's video part there is no clipboard to ask.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || !SDL_HasClipboardText()) return {};
    char* raw = SDL_GetClipboardText();
    std::string out = raw ? raw : "";
    // SDL allocated this string, so it is freed here once copied.
    SDL_free(raw);
    return out;
  }
};

Clipboard* g_override = nullptr;

}  // namespace

Clipboard& Clipboard::current() {
  static SdlClipboard system;
  return g_override ? *g_override : system;
}

ClipboardOverride::ClipboardOverride(Clipboard& clipboard) : previous_(g_override) {
  g_override = &clipboard;
}

ClipboardOverride::~ClipboardOverride() {
  // Overrides nest, so they must end in reverse order.
  g_override = previous_;
}

}  // namespace lectern::rt
