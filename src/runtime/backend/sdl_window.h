#pragma once
// The window backend on SDL2: one full-screen window over the whole display, its input turned
// into plain window events, and the stage's pixels presented on it. It knows nothing of the
// display tree; the application glue maps window pixels to stage units and back.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/graphics/pixel_rect.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Cursor;

namespace lectern::rt {

struct WindowEvent {
  enum class Kind {
    None,
    PointerMove,
    PointerDown,
    PointerUp,
    PointerLeave,  // the pointer left the window
    FocusGained,
    FocusLost,
    Quit,
    KeyDown,
    TextInput,    // committed text (typing or an IME)
    TextEditing,  // an IME composition in progress
    Resized,
    Exposed,  // part of the window was uncovered (a dialog over it closed): draw it again
  };
  Kind kind = Kind::None;
  double x = 0, y = 0;  // window pixels (pointer kinds)
  int key = 0;          // SDL keycode (KeyDown)
  bool shift = false, ctrl = false;
  std::string text;  // TextInput / TextEditing
  int editCursor = 0;
};

class SdlWindow {
 public:
  // How frames reach the screen. A hardware renderer where the machine has a GPU; otherwise
  // the window's own surface, which copies only the changed areas to the display (SDL's GL
  // renderer there is a software GL that costs a full-frame upload and draw a present, and
  // start-up time and memory besides).
  enum class Presentation {
    Automatic,  // the hardware renderer when one that is not a software GL opens
    Renderer,   // SDL's renderer of the machine's choice, whatever it is
    Surface,    // the window's surface
  };
  // Opens the window full screen. On failure (no display) returns null and sets `error`.
  static std::unique_ptr<SdlWindow> open(const std::string& title, std::string& error,
                                         Presentation presentation = Presentation::Automatic);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Size of the drawable area in pixels.
  int width() const { return width_; }
  int height() const { return height_; }

  // Waits up to `timeoutMs` (0: no wait) for the next event; false when none arrived.
  bool nextEvent(int timeoutMs, WindowEvent& event);

  // Shows a frame of the window's size: Cairo ARGB32 or RGB24 words. The alpha byte is ignored,
  // which shows premultiplied pixels exactly as they look over black (an opaque stage's pixels
  // are its plain colours). Only `rects` (window pixels) are uploaded; the rest of the texture
  // keeps the previous frame. An empty list uploads everything.
  void present(const std::uint8_t* pixels, int stride, const std::vector<PixelRect>& rects = {});
  // The path chosen at opening: Renderer or Surface.
  Presentation presentation() const {
    return renderer_ ? Presentation::Renderer : Presentation::Surface;
  }
  // What the window shows now, read back as Cairo RGB24 words (width() by height(), stride
  // width() * 4): for tests that compare the two paths.
  std::vector<std::uint32_t> readBack();

  void setPointerVisible(bool visible);
  void setHandCursor(bool hand);
  // Text and composition events (and the system's input method) only while on.
  void setTextInput(bool on);
  // Where the text being typed is, in window pixels: the input method's candidate window is
  // placed beside it.
  void setTextInputRect(const PixelRect& caret);

  // For system dialogs that stand over the window (sdl_window_dialog.cpp): its X11 window id (0
  // on another windowing system), and dropping the pointer, key and text input that has reached
  // it and not been taken yet, everything the display has sent so far included.
  unsigned long x11Window() const;
  void dropPendingInput();

 private:
  SdlWindow() = default;
  bool translate(const void* sdlEvent, WindowEvent& event);
  bool openRenderer(Presentation presentation);
  void presentOnRenderer(const std::uint8_t* pixels, int stride,
                         const std::vector<PixelRect>& rects);
  void presentOnSurface(const std::uint8_t* pixels, int stride,
                        const std::vector<PixelRect>& rects);
  void updateSize();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Cursor* arrow_ = nullptr;
  SDL_Cursor* hand_ = nullptr;
  int width_ = 0, height_ = 0;
  int textureW_ = 0, textureH_ = 0;
  bool pointerVisible_ = true;
  bool handShown_ = false;
  bool textInput_ = false;
  PixelRect textRect_{};
  bool textureFresh_ = false;  // the texture (or the surface) holds no frame yet
  std::int64_t finger_ = -1;   // the finger that is the pointer, or -1
};

}  // namespace lectern::rt
