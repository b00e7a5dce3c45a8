#pragma once
// The show's frames in the window: drawn into a frame of the window's size (the stage fitted
// exactly) and presented, only the changed areas uploaded. A page change shows its new page as
// soon as it is loaded: the frames in between (the loading animation raised) reach the screen
// only once the load outlasts a frame.
#include <optional>

#include "runtime/backend/exact_fit.h"
#include "runtime/backend/sdl_window.h"
#include "runtime/core/loop.h"
#include "runtime/graphics/cairo_ptr.h"
#include "show.h"

namespace lectern::app {

class WindowFrames {
 public:
  WindowFrames(rt::SdlWindow& window, Show& show, const rt::Loop& loop);

  // After the window's size changed: a new frame, all of it drawn at the next present.
  void fitToWindow();
  const rt::ExactFit& fit() const { return fit_; }
  // The next present draws and uploads the whole frame (the window was uncovered).
  void redrawWhole() { redrawAll_ = true; }

  // Draws what changed and presents it, with the pointer, cursor and text input state. True
  // when a frame went to the screen.
  bool present();

 private:
  bool holding();

  rt::SdlWindow& window_;
  Show& show_;
  const rt::Loop& loop_;
  rt::SurfacePtr frame_;
  rt::ExactFit fit_;
  bool redrawAll_ = true;
  std::optional<double> holdUntil_;  // while a page loads: the frame time it may be hidden to
};

}  // namespace lectern::app
