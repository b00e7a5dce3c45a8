/*
 * Draws the show into one kept surface and hands its pixels to the window, unless a page load is
 * still being held back. A resize, of window or stage, rebuilds fit and surface together and
 * forces a full redraw.
 */
#include "window_frames.h"

namespace lectern::app {

WindowFrames::WindowFrames(rt::SdlWindow& window, Show& show, const rt::Loop& loop)
    : window_(window), show_(show), loop_(loop) {
  fitToWindow();
}

void WindowFrames::fitToWindow() {
  fit_ = {static_cast<double>(show_.stageWidth()), static_cast<double>(show_.stageHeight()),
          static_cast<double>(window_.width()), static_cast<double>(window_.height())};
  frame_ = rt::makeImageSurface(window_.width(), window_.height(), CAIRO_FORMAT_RGB24);
  show_.windowSized(window_.width(), window_.height());
  redrawAll_ = true;
}

bool WindowFrames::holding() {
  if (!show_.pageLoading()) {
    holdUntil_.reset();
    return false;
  }
  // Set once per load, so later calls don't extend it: first seen at 1000 ms with a 40 ms
  // interval, it ends at 1040.
  if (!holdUntil_) holdUntil_ = loop_.now() + show_.frameIntervalMs();
  return loop_.now() < *holdUntil_;
}

bool WindowFrames::present() {
  // Returns before redrawAll_ is cleared, so a full redraw requested meanwhile is kept.
  if (holding()) return false;
  if (fit_.stageWidth != show_.stageWidth() || fit_.stageHeight != show_.stageHeight())
    fitToWindow();
  cairo_matrix_t m = fit_.stageToWindow();
  std::vector<rt::PixelRect> drawn = show_.draw(frame_.get(), m, redrawAll_);
  const bool whole = redrawAll_;
  redrawAll_ = false;
  window_.setPointerVisible(show_.pointerVisible());
  window_.setHandCursor(show_.handCursor());
  // Text input (and with it the input method) only while an input field has the focus.
  const std::optional<rt::Rect> caret = show_.textInputCaret();
  window_.setTextInput(caret.has_value());
  if (caret) window_.setTextInputRect(fit_.toWindow(*caret));
  // An empty list passed to the window means the whole frame, so an unchanged one must stop here.
  if (drawn.empty() && !whole) return false;
  // Cairo must finish pending drawing before its pixels are read directly.
  cairo_surface_flush(frame_.get());
  window_.present(cairo_image_surface_get_data(frame_.get()),
                  cairo_image_surface_get_stride(frame_.get()),
                  whole ? std::vector<rt::PixelRect>{} : drawn);
  return true;
}

}  // namespace lectern::app
