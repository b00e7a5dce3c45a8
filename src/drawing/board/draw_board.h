#pragma once
// DrawBoard, the controller of a drawing-board page (activity kind "DrawBoard"). The page's clip
// `printContainer` is the board that receives the strokes, `hitMc` the drawing area; tool
// buttons choose one tool at a time, cursor clips of the page follow the pointer while their
// tool is on, the palette board `clrBoard` sets the current colour, and the library's
// explanation and background music play while the board is open.
//
// Tools: "mouse" (the start tool: the system pointer alone; placed shapes can be dragged),
// "brush" (freehand strokes through a new ColorPen at every choice, with the brush-size panel
// `brush_mc`), "eraser" (a rectangle dragged on the page removes the board objects whose painted
// pixels it touches), "graph" (shapes dragged out from a press, kept only inside the drawing area;
// the picker `shape_mc` chooses the kind) and "bucket" (a press on a stroke or a shape's fill gives
// it the current colour as a flat tint). Every change of tool goes through toolHandler: the current
// tool stops (logged "stopTOOL"), the pen cursor hides, the new one starts. A tool button's handler
// switches while its press is still rising to the page and the stage, so the new tool's own
// listeners there hear that same press.
//
// The magnifier "mag" (with `btn_mag`): the glass replaces the system pointer and the hot spots
// "touch" + N open view N of `bigMc`; a second press on the button turns it off, the tool stays.
//
// Stickers: the page's buttons "photo" + NN (wired when "photo1" is there) place the library
// clip "sticker" + NN on the board; it stays when dropped wholly on it.
//
// Print and clear: the board as it stands (objects past the drawing area dropped) goes to the
// printer as one page, then the board is emptied; clear empties it at once.
//
// Board objects are found by name: strokes "dmc", placed objects "immage" + a time. Clear and
// exit remove them; nothing the board makes outlives the page.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "content/activity_controller.h"
#include "drawing/board/board_sounds.h"
#include "drawing/color_pen.h"
#include "runtime/display/geometry.h"
#include "runtime/display/timeline_def.h"

namespace lectern::rt {
class Container;
class MovieClip;
class Scope;
class DisplayObject;
class Event;
}  // namespace lectern::rt

namespace lectern::content {
class ContentPage;
}

namespace lectern::drawing::board {

class DrawBoard : public content::ActivityController,
                  public content::Exits,
                  public content::PausesMusic {
 public:
  explicit DrawBoard(content::ContentPage& page);
  ~DrawBoard() override;

  void init();
  void stopMusic() override;
  void continueMusic() override;
  void exit() override;

  // Gives the target a flat tint of the colour (0xRRGGBB), keeping its own transparency; a
  // later tint replaces an earlier one.
  void fiilColor(rt::DisplayObject& target, std::uint32_t color);
  // A new shape object, and the redraw of a shape object's layers by kind.
  std::shared_ptr<rt::MovieClip> newGraphF() const;
  static void forSquare(rt::MovieClip& obj);
  static void forTriangl(rt::MovieClip& obj);
  static void forCircle(rt::MovieClip& obj);
  static void forPolygon(rt::MovieClip& obj);
  static void forStar(rt::MovieClip& obj);
  // The current shape: "square", "polygon", "triangl", "circle" or "star".
  std::string drawStr = "square";

  // Removes every stroke ("dmc") and placed object ("immage"...) from the board.
  void clearAll();

  // State, as the page and its tests see it.
  const std::string& nowTool() const { return nowTool_; }
  std::uint32_t nowColor() const { return nowColor_; }
  int brushSize() const { return brushSize_; }
  int currentFrame() const { return currPage_; }
  ColorPen* pen() const { return pen_.get(); }
  const BoardSounds* sounds() const { return sounds_.get(); }
  // The limit rectangle (the drawing area's box at set-up) and the board's size at set-up.
  int upLimit() const { return upLimit_; }
  int buttomLimit() const { return buttomLimit_; }
  int leftLimit() const { return leftLimit_; }
  int rightLimit() const { return rightLimit_; }
  int oriWidth() const { return oriWidth_; }
  int oriHeight() const { return oriHeight_; }
  int nowShape() const { return nowShape_; }
  bool isMag() const { return isMag_; }
  rt::MovieClip* targetMc() const { return targetMc_.get(); }

  std::shared_ptr<rt::Scope> listenerScope() const override;

  // The colouring board's picture mode: the frame of `cake` the next bucket press on it shows.
  int bucketColorIndex() const { return bucketColorIndex_; }

 protected:
  // With the picture mode, the board's clip `cake` holds one pre-coloured picture per frame: the
  // bucket shows the frame named by the palette box chosen last instead of tinting it, and set-up
  // and clear show frame 18.
  DrawBoard(content::ContentPage& page, bool pictureMode);

 private:
  std::shared_ptr<rt::DisplayObject> control(const char* name) const;
  std::shared_ptr<rt::DisplayObject> inPanel(const char* name) const;

  // The tool switch.
  void toolHandler(const std::string& tool, std::optional<rt::Point> point);
  void stopTool();
  // A cursor placed at the point, following the pointer with its centre locked, shown, on top.
  void placeCursor(rt::DisplayObject& cursor, std::optional<rt::Point> point);
  static void hideCursor(rt::DisplayObject* cursor);

  // Tool buttons.
  void onBmouseDown(rt::Event& e);
  void onBrushDown(rt::Event& e);
  void onBucketDown(rt::Event& e);
  void onClearDown();
  // Prints the board (the mouse tool first; nothing when the dialog is cancelled) and clears it.
  void onPrintDown();

  // The brush and its size panel.
  void startBrush(std::optional<rt::Point> point);
  void stopBrush();
  void hideBrushMc();
  void onbSizeOVER();
  void onbSizeOUT();
  void onbSizeDown();
  void onbSizeUp();
  void onMcBrushDown();
  void applyKnobWidth();

  // The palette.
  void getColor(rt::Event& e);
  std::shared_ptr<rt::MovieClip> picture() const;
  void setColor();
  void paintMark(rt::DisplayObject* cursor);

  // The shape button, the picker and the drawing of a shape.
  void onShapeOver(rt::Event& e);
  void onShapeOut(rt::Event& e);
  void onShapeDown(rt::Event& e);
  void onShapeUp(rt::Event& e);
  void showShapeButton(int frame);
  void graphHandler(rt::Event& e);
  void graphOver(rt::Event& e);
  void graphOut(rt::Event& e);
  void startGraph(std::optional<rt::Point> point);
  void stopGraph();
  void drawGraphDown(rt::Event& e);
  void drawGraphMove();
  void drawGraphUp();
  std::shared_ptr<rt::MovieClip> createGraphMc() const;
  // Removes the object from the board when its box leaves the drawing area.
  void testLimit(rt::DisplayObject& object);
  void wireShapes(bool on);
  // Moving a placed shape with the mouse tool.
  void onImageDown(rt::Event& e);
  void onImageUp();

  // The eraser.
  void onEraserDown(rt::Event& e);
  void startEraser(std::optional<rt::Point> point);
  void stopEraser();
  void createEraserMc();
  void drawEraserDown(rt::Event& e);
  void drawEraserMove();
  void drawEraserUp();
  // Dims the board objects the rectangle touches (and undims the others); removes them.
  void detectGraph();
  void removeGraph();

  // The magnifier and its zoom views.
  std::shared_ptr<rt::MovieClip> zoomViews() const;
  void setUpMag();
  void changeMag(rt::Event& e);
  void startMag(std::optional<rt::Point> point);
  void stopMag();
  void showBig(rt::Event& e);
  void seekBtn();
  void onNext();
  void onUp();
  void closeBig();
  void exitMag();

  // Stickers.
  void wireStickers(bool on);
  void onItemDown(rt::Event& e);
  void onStageUp1();
  void onImageDown1(rt::Event& e);
  void onImageUp1();

  // The bucket.
  void startFilling(rt::Event& e);

  void onBtnDown(rt::Event& e);

  content::ContentPage& nowThis_;
  int currPage_;
  std::string nowTool_ = "mouse";
  std::shared_ptr<rt::DisplayObject> bucket_;
  std::shared_ptr<rt::DisplayObject> eraser_;
  std::shared_ptr<rt::MovieClip> eraserMc_;
  std::unique_ptr<ColorPen> pen_;
  std::uint32_t nowColor_;
  int brushSize_ = 3;
  rt::ColorTransform panscolorTrans_;
  int upLimit_ = 0, buttomLimit_ = 0, leftLimit_ = 0, rightLimit_ = 0;
  int oriWidth_ = 0, oriHeight_ = 0;
  std::unique_ptr<BoardSounds> sounds_;
  bool pictureMode_ = false;
  int bucketColorIndex_ = 0;
  int nowShape_ = 1;
  bool isMag_ = false;
  std::shared_ptr<rt::MovieClip> targetMc_;
  std::shared_ptr<rt::DisplayObject> nowMc_;
  std::shared_ptr<rt::MovieClip> imageMc_;
  std::weak_ptr<rt::DisplayObject> drawingStage_;
  // The direction of the latest move of the latest shape drag.
  bool isReverseX_ = false, isReverseY_ = false;
};

}  // namespace lectern::drawing::board
