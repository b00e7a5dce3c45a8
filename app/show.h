#pragma once
// What the program shows: a stage of a nominal size that draws what changed into a frame and
// takes the window's input in stage units.
#include <cairo.h>

#include <optional>
#include <string>
#include <vector>

#include "runtime/display/geometry.h"
#include "runtime/graphics/pixel_rect.h"

namespace lectern::app {

class Show {
 public:
  virtual ~Show() = default;
  virtual int stageWidth() const = 0;
  virtual int stageHeight() const = 0;
  // Draws what changed since the last call into `frame` (stage units through `stageToFrame`);
  // returns the frame pixels drawn (empty when nothing changed). `everything` redraws it all.
  virtual std::vector<rt::PixelRect> draw(cairo_surface_t* frame,
                                          const cairo_matrix_t& stageToFrame, bool everything) = 0;
  // Draws the whole stage into `target` (a screenshot), leaving the frame's record alone.
  virtual void drawWhole(cairo_surface_t* target, const cairo_matrix_t& stageToTarget) = 0;
  // The window's size in pixels (the stage is stretched over it).
  virtual void windowSized(int width, int height) = 0;
  // Cancel: the press in progress ended unseen, while a dialog held the loop (no position).
  enum class Pointer { Move, Down, Up, Leave, Cancel };
  virtual void pointer(Pointer kind, double stageX, double stageY) = 0;
  virtual void focus(bool gained) = 0;
  // A key press (the window's key code), committed text (typing or an input method) and an
  // input method's composition in progress.
  virtual void key(int code, bool shift, bool ctrl) = 0;
  virtual void text(const std::string& utf8) = 0;
  virtual void composition(const std::string& utf8) = 0;
  virtual bool pointerVisible() const = 0;
  virtual bool handCursor() const = 0;
  // While an input field has the keyboard focus, its caret in stage units (where an input
  // method's candidate window should not cover); nothing otherwise.
  virtual std::optional<rt::Rect> textInputCaret() const = 0;
  // Whether a page change waits for its page to load, and the time between frames (ms).
  virtual bool pageLoading() const { return false; }
  virtual double frameIntervalMs() const = 0;
};

}  // namespace lectern::app
