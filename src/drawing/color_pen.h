#pragma once
// ColorPen, the freehand pen of the drawing tool kit: pointer drags become vector strokes. Each
// continuous stretch of a drag over the drawing area is one new clip in the draw stage, holding
// one line path (a move to where it began, a line to each accepted pointer position, in the draw
// stage's coordinates). The pen clip follows the pointer; its child `_tagMc` is the touch point
// whose box must overlap the drawing area's box for lines to be drawn. While drawing, every move
// sends the bubbling event "onBrushDown" from the pen clip's parent.
//
// The pen listens on the stage (press, release, move), which outlives every page: its owner
// calls removePen() before dropping it, while the page is still on the stage. The listeners
// belong to the pen clip's owner scope as well, so they end with its module in any case.
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/core/trackable.h"
#include "runtime/display/container.h"
#include "runtime/display/event.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/stage.h"

namespace lectern::drawing {

class ColorPen : public rt::Trackable {
 public:
  static constexpr std::string_view kBrushDown = "onBrushDown";

  // The pen clip must be on the stage; without it the pen is logged and stays inert.
  ColorPen(std::shared_ptr<rt::DisplayObject> penClip, std::shared_ptr<rt::Container> drawStage,
           std::shared_ptr<rt::DisplayObject> hitStage);
  ~ColorPen() override;
  ColorPen(const ColorPen&) = delete;
  ColorPen& operator=(const ColorPen&) = delete;

  // Colour (0xRRGGBB), opacity, width and name of the next stroke; a stroke in progress keeps
  // its own.
  void setDrawStyle(std::uint32_t color, double alpha, double width, std::string name);
  // true: presses no longer start or resume drawing; false: they do again. Moves and releases
  // are handled either way, so a stroke in progress runs on to the release.
  void stopPen(bool stop);
  // Stops listening on the stage; what was drawn and the drawing state stay as they are.
  void removePen();

  // The drawing state. Setting it changes the flag only: the current stroke stays current.
  bool isDrawing() const { return isDrawing_; }
  void setIsDrawing(bool on) { isDrawing_ = on; }

  std::shared_ptr<rt::Scope> listenerScope() const override;

 private:
  void onPenDown();
  void onPenUp();
  void onPenMove(rt::Event& e);
  // Starts a stroke clip at the pointer (creatDraw).
  void creatDraw();
  bool touchPointInside() const;

  std::shared_ptr<rt::DisplayObject> penClip_;
  std::shared_ptr<rt::Container> drawStage_;
  std::shared_ptr<rt::DisplayObject> hitStage_;
  std::shared_ptr<rt::DisplayObject> penTag_;
  std::weak_ptr<rt::DisplayObject> stage_;

  bool styled_ = false;
  std::string drawName_;
  std::uint32_t drawColor_ = 0;
  double drawAlpha_ = 1;
  double drawSizw_ = 0;

  std::shared_ptr<rt::MovieClip> newDrag_;
  bool isDrawing_ = false;
  double oldx_ = 0, oldy_ = 0;
};

}  // namespace lectern::drawing
