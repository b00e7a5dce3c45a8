#include "runtime/backend/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "runtime/platform/display_loss.h"

namespace lectern::rt {
namespace {

// Whether the machine shows a GPU to programs at all: without a DRM device every GL is a
// software one, and trying it costs start-up time and memory for nothing.
bool hasGpuDevice() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("renderD") || name.starts_with("card")) return true;
  }
  return false;
}

// Whether the GL behind SDL's renderer draws on the CPU (Mesa's llvmpipe and softpipe, the
// old swrast). Asked of the renderer's own context, current right after it is made.
bool rendererIsSoftwareGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
  const std::string_view name = info.name;
  if (name == "software") return true;
  if (!name.starts_with("opengl")) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return false;
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* text = getString(kGlRenderer);
  if (!text) return false;
  const std::string_view gl = reinterpret_cast<const char*>(text);
  for (std::string_view soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
    if (gl.find(soft) != std::string_view::npos) return true;
  return false;
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const std::string& title, std::string& error,
                                           Presentation presentation) {
  // A touch arrives once, as a finger: SDL's synthesised mouse copies (and the reverse) are off.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  // No grab of the pointer while a button is down: a press that opens a system dialog (print)
  // is let go while the dialog holds the loop, so SDL would keep the grab, and the dialog, another
  // client of the display, would get none of the clicks meant for it. The window fills the
  // screen, so there is nowhere else for a drag to go.
  SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
  // The stop signals are the stop watcher's (rt::StopSignals): SDL's own handlers would turn
  // them into a quit event that a busy loop never reads.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  // With no display SDL falls back to drawing nowhere; that is no window for a book. (A driver
  // chosen on purpose through SDL_VIDEODRIVER is left alone.)
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
  if (driver && (!chosen || !*chosen) &&
      (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (SDL_WasInit(0) == 0) SDL_Quit();
    error = "no display found (is DISPLAY or WAYLAND_DISPLAY set?)";
    return nullptr;
  }
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  // A borderless window over the display's bounds first, then full screen: with a window
  // manager the full-screen state covers its panels too; without one (a kiosk, Xvfb) the
  // request changes nothing and the window already covers the display.
  SDL_Rect bounds{0, 0, 800, 600};
  SDL_GetDisplayBounds(0, &bounds);
  w->window_ = SDL_CreateWindow(title.c_str(), bounds.x, bounds.y, bounds.w, bounds.h,
                                SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALLOW_HIGHDPI);
  if (w->window_) SDL_SetWindowFullscreen(w->window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  if (!w->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  if (!w->openRenderer(presentation)) {
    // SDL backs a window's surface with a renderer of its own unless told not to: the surface
    // is there to keep GL out.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!SDL_GetWindowSurface(w->window_)) {
      error = std::string("cannot draw in the window: ") + SDL_GetError();
      return nullptr;
    }
  }
  w->updateSize();
  w->arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  w->hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  SDL_StopTextInput();
  // After SDL's own set-up, which may set a handler of its own.
  saveWhenTheDisplayIsLost();
  return w;
}

bool SdlWindow::openRenderer(Presentation presentation) {
  if (presentation == Presentation::Surface) return false;
  if (presentation == Presentation::Automatic && !hasGpuDevice()) return false;
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (presentation == Presentation::Renderer) {
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    return renderer_ != nullptr;
  }
  if (renderer_ && rendererIsSoftwareGl(renderer_)) {
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
  }
  return renderer_ != nullptr;
}

void SdlWindow::updateSize() {
  if (renderer_) {
    SDL_GetRendererOutputSize(renderer_, &width_, &height_);
  } else {
    SDL_GetWindowSizeInPixels(window_, &width_, &height_);
  }
}

SdlWindow::~SdlWindow() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (arrow_) SDL_FreeCursor(arrow_);
  if (hand_) SDL_FreeCursor(hand_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  // The last SDL user shuts SDL down whole (its D-Bus connection included).
  if (SDL_WasInit(0) == 0) SDL_Quit();
}

bool SdlWindow::nextEvent(int timeoutMs, WindowEvent& event) {
  SDL_Event e;
  for (;;) {
    int got = timeoutMs > 0 ? SDL_WaitEventTimeout(&e, timeoutMs) : SDL_PollEvent(&e);
    if (!got) return false;
    if (translate(&e, event)) return true;
    timeoutMs = 0;  // an event we ignore: look for another without waiting again
  }
}

bool SdlWindow::translate(const void* raw, WindowEvent& ev) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
  ev = WindowEvent{};
  // Window coordinates of mouse events are in window points; scale them to drawable pixels.
  int winW = 1, winH = 1;
  SDL_GetWindowSize(window_, &winW, &winH);
  const double px = winW > 0 ? static_cast<double>(width_) / winW : 1.0;
  const double py = winH > 0 ? static_cast<double>(height_) / winH : 1.0;
  switch (e.type) {
    case SDL_QUIT:
      ev.kind = WindowEvent::Kind::Quit;
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;  // a touch's copy
      ev.kind = WindowEvent::Kind::PointerMove;
      ev.x = e.motion.x * px;
      ev.y = e.motion.y * py;
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) return false;
      ev.kind = e.type == SDL_MOUSEBUTTONDOWN ? WindowEvent::Kind::PointerDown
                                              : WindowEvent::Kind::PointerUp;
      ev.x = e.button.x * px;
      ev.y = e.button.y * py;
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      // Touch is the single pointer: the first finger down drives it until it lifts; other
      // fingers are ignored. Finger positions are normalised to the window.
      if (e.type == SDL_FINGERDOWN) {
        if (finger_ >= 0) return false;
        finger_ = e.tfinger.fingerId;
      } else if (e.tfinger.fingerId != finger_) {
        return false;
      } else if (e.type == SDL_FINGERUP) {
        finger_ = -1;
      }
      ev.kind = e.type == SDL_FINGERDOWN ? WindowEvent::Kind::PointerDown
                : e.type == SDL_FINGERUP ? WindowEvent::Kind::PointerUp
                                         : WindowEvent::Kind::PointerMove;
      ev.x = e.tfinger.x * width_;
      ev.y = e.tfinger.y * height_;
      return true;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          ev.kind = WindowEvent::Kind::FocusGained;
          return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          ev.kind = WindowEvent::Kind::FocusLost;
          return true;
        case SDL_WINDOWEVENT_LEAVE:
          ev.kind = WindowEvent::Kind::PointerLeave;
          return true;
        case SDL_WINDOWEVENT_EXPOSED:
          ev.kind = WindowEvent::Kind::Exposed;
          return true;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          updateSize();
          ev.kind = WindowEvent::Kind::Resized;
          return true;
        default:
          return false;
      }
    case SDL_KEYDOWN:
      ev.kind = WindowEvent::Kind::KeyDown;
      ev.key = e.key.keysym.sym;
      ev.shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
      ev.ctrl = (e.key.keysym.mod & KMOD_CTRL) != 0;
      return true;
    case SDL_TEXTINPUT:
      ev.kind = WindowEvent::Kind::TextInput;
      ev.text = e.text.text;
      return true;
    case SDL_TEXTEDITING:
      ev.kind = WindowEvent::Kind::TextEditing;
      ev.text = e.edit.text;
      ev.editCursor = e.edit.start;
      return true;
    default:
      return false;
  }
}

void SdlWindow::present(const std::uint8_t* pixels, int stride,
                        const std::vector<PixelRect>& rects) {
  if (renderer_)
    presentOnRenderer(pixels, stride, rects);
  else
    presentOnSurface(pixels, stride, rects);
}

void SdlWindow::presentOnSurface(const std::uint8_t* pixels, int stride,
                                 const std::vector<PixelRect>& rects) {
  // The surface is made again after a resize; a fresh one holds no frame.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return;
  if (surface->w != textureW_ || surface->h != textureH_) {
    textureW_ = surface->w;
    textureH_ = surface->h;
    textureFresh_ = true;
  }
  const PixelRect whole{0, 0, std::min(width_, surface->w), std::min(height_, surface->h)};
  std::vector<SDL_Rect> changed;
  if (rects.empty() || textureFresh_) {
    changed.push_back({whole.x, whole.y, whole.width, whole.height});
  } else {
    for (const PixelRect& r : rects) {
      const PixelRect c = r.intersect(whole);
      if (!c.empty()) changed.push_back({c.x, c.y, c.width, c.height});
    }
  }
  if (changed.empty()) return;
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  auto* target = static_cast<std::uint8_t*>(surface->pixels);
  const int bytesPerPixel = surface->format->BytesPerPixel;
  // Cairo's RGB24 words are SDL's RGB888; an X visual of that layout takes them as they are.
  const bool same = surface->format->format == SDL_PIXELFORMAT_RGB888 ||
                    surface->format->format == SDL_PIXELFORMAT_ARGB8888;
  for (const SDL_Rect& r : changed) {
    const std::uint8_t* from = pixels + static_cast<std::ptrdiff_t>(r.y) * stride + r.x * 4;
    std::uint8_t* to =
        target + static_cast<std::ptrdiff_t>(r.y) * surface->pitch + r.x * bytesPerPixel;
    if (same) {
      for (int y = 0; y < r.h; ++y)
        std::memcpy(to + static_cast<std::ptrdiff_t>(y) * surface->pitch,
                    from + static_cast<std::ptrdiff_t>(y) * stride,
                    static_cast<std::size_t>(r.w) * 4);
    } else {
      SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_RGB888, from, stride, surface->format->format, to,
                        surface->pitch);
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  textureFresh_ = false;
  SDL_UpdateWindowSurfaceRects(window_, changed.data(), static_cast<int>(changed.size()));
}

std::vector<std::uint32_t> SdlWindow::readBack() {
  std::vector<std::uint32_t> out(static_cast<std::size_t>(width_) * height_);
  if (out.empty()) return out;
  if (renderer_) {
    if (!texture_) return out;
    // The frame drawn again into the back buffer and read from there.
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB888, out.data(), width_ * 4);
    return out;
  }
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return out;
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  SDL_ConvertPixels(std::min(width_, surface->w), std::min(height_, surface->h),
                    surface->format->format, surface->pixels, surface->pitch,
                    SDL_PIXELFORMAT_RGB888, out.data(), width_ * 4);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return out;
}

void SdlWindow::presentOnRenderer(const std::uint8_t* pixels, int stride,
                                  const std::vector<PixelRect>& rects) {
  if (!texture_ || textureW_ != width_ || textureH_ != height_) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 width_, height_);
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    textureW_ = width_;
    textureH_ = height_;
    textureFresh_ = true;
  }
  if (!texture_) return;
  if (rects.empty() || textureFresh_) {
    SDL_UpdateTexture(texture_, nullptr, pixels, stride);
  } else {
    const PixelRect window{0, 0, width_, height_};
    for (const PixelRect& r : rects) {
      PixelRect c = r.intersect(window);
      if (c.empty()) continue;
      SDL_Rect sr{c.x, c.y, c.width, c.height};
      SDL_UpdateTexture(texture_, &sr, pixels + static_cast<std::ptrdiff_t>(c.y) * stride + c.x * 4,
                        stride);
    }
  }
  textureFresh_ = false;
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

void SdlWindow::setPointerVisible(bool visible) {
  if (visible == pointerVisible_) return;
  pointerVisible_ = visible;
  SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void SdlWindow::setHandCursor(bool hand) {
  if (hand == handShown_) return;
  handShown_ = hand;
  SDL_SetCursor(hand ? hand_ : arrow_);
}

void SdlWindow::setTextInput(bool on) {
  if (on == textInput_) return;
  textInput_ = on;
  if (on) {
    SDL_StartTextInput();
    textRect_ = {};  // placed again for the new field
  } else {
    SDL_StopTextInput();
  }
}

void SdlWindow::setTextInputRect(const PixelRect& caret) {
  if (caret == textRect_) return;
  textRect_ = caret;
  // SDL takes window points, which differ from drawable pixels on a high-density display.
  int winW = width_, winH = height_;
  SDL_GetWindowSize(window_, &winW, &winH);
  const double sx = width_ > 0 ? static_cast<double>(winW) / width_ : 1.0;
  const double sy = height_ > 0 ? static_cast<double>(winH) / height_ : 1.0;
  SDL_Rect r{static_cast<int>(caret.x * sx), static_cast<int>(caret.y * sy),
             std::max(1, static_cast<int>(caret.width * sx)),
             std::max(1, static_cast<int>(caret.height * sy))};
  SDL_SetTextInputRect(&r);
}

}  // namespace lectern::rt
