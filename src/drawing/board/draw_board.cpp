/*
 * Runs a drawing page on which one tool is active at a time, named by nowTool_. init() looks the
 * controls up by name and wires those the page has; the mouse, brush and bucket buttons go through
 * toolHandler(), which ends the old tool before starting the new one. The palette and the width
 * knob set nowColor_ and brushSize_, which are handed to the pen while it exists. The bucket
 * recolours the pressed object, clearAll() empties the board of strokes and placed items, and
 * exit() stops the sounds, unwires tools and clears the board.
 */
#include "drawing/board/draw_board.h"

#include <utility>
#include <vector>

#include "content/content_page.h"
#include "content/controller_registry.h"
#include "content/paging_rule.h"
#include "drawing/board/palette.h"
#include "runtime/core/format.h"
#include "runtime/core/log.h"
#include "runtime/display/container.h"
#include "runtime/display/event.h"
#include "runtime/display/shape.h"
#include "runtime/display/stage.h"

namespace lectern::drawing::board {

// The string has to equal the class name in the dispatch table's row 7 and in the pause list,
// since both refer to the controller by it.
LECTERN_ACTIVITY_CONTROLLER("DrawBoard", DrawBoard);

using rt::Event;

namespace {

// Given to the pen as the name for its strokes. startFilling() and clearAll() recognise strokes by
// it, so the three uses must stay the same.
constexpr const char* kStrokeName = "dmc";
// Has to match the names of the placed items letter for letter, double m included, or they can be
// neither filled nor cleared.
constexpr std::string_view kPlacedPrefix = "immage";
// The knob's slide: x from 1.5 to 90 on the line y 44.15, in the panel's space.
constexpr rt::Rect kKnobTrack{1.5, 44.15, 88.5, 0};
constexpr double kMarkSide = 25;
// The colouring picture's start frame, and the frame the bucket shows before any box is chosen.
constexpr int kPictureStartFrame = 18;
constexpr int kPictureDefaultFrame = 10;

// Never empty here. The optional is the type the tool switch passes on, where no point means that
// the cursor starts from its present position.
std::optional<rt::Point> pressPoint(const Event& e) {
  return rt::Point{e.stageX, e.stageY};
}

// Shapes and containers each carry their own drawing surface; any other kind of object, or null,
// gives null.
rt::Graphics* drawingOf(rt::DisplayObject* object) {
  if (!object) return nullptr;
  if (auto* shape = dynamic_cast<rt::Shape*>(object)) return &shape->graphics();
  if (rt::Container* c = object->asContainer()) return &c->graphics();
  return nullptr;
}

// Cursors follow the pointer with their centre on it and lie on top of the page: they must let
// every press through to what lies under the pointer.
void letPressesThrough(rt::DisplayObject* cursor) {
  if (!cursor) return;
  cursor->setMouseEnabled(false);
  if (rt::Container* c = cursor->asContainer()) c->setMouseChildren(false);
}

}  // namespace

DrawBoard::DrawBoard(content::ContentPage& page) : DrawBoard(page, false) {}

// Picture mode adds the "cake" picture, whose parts are coloured by switching frames instead of by
// a colour transform.
DrawBoard::DrawBoard(content::ContentPage& page, bool pictureMode)
    : nowThis_(page),
      currPage_(page.currentFrame()),
      nowColor_(kStartColor),
      pictureMode_(pictureMode) {}

std::shared_ptr<rt::MovieClip> DrawBoard::picture() const {
  auto board = control("printContainer");
  rt::Container* c = board ? board->asContainer() : nullptr;
  return c ? c->childAs<rt::MovieClip>("cake") : nullptr;
}

DrawBoard::~DrawBoard() = default;

std::shared_ptr<rt::DisplayObject> DrawBoard::control(const char* name) const {
  return nowThis_.childByName(name);
}

// Gives null both when the panel is absent and when it lacks the child, so callers need one test
// only.
std::shared_ptr<rt::DisplayObject> DrawBoard::inPanel(const char* name) const {
  auto panel = control("brush_mc");
  rt::Container* c = panel ? panel->asContainer() : nullptr;
  return c ? c->childByName(name) : nullptr;
}

// In picture mode a missing picture ends the set-up before any control is wired or the sounds are
// built. The methods that may be called later therefore test their members for null.
void DrawBoard::init() {
  nowTool_ = "mouse";
  if (pictureMode_) {
    auto cake = picture();
    if (!cake) {
      rt::log("Error: the colouring board needs its picture cake in printContainer");
      return;
    }
    cake->gotoAndStop(kPictureStartFrame);
    bucketColorIndex_ = kPictureDefaultFrame;
  }
  if (control("btn_mag")) setUpMag();

  // Kept as a member, like the bucket cursor below, because later steps test it to learn whether
  // the page has this tool.
  if ((eraser_ = control("eraserCursor"))) {
    eraser_->setVisible(false);
    letPressesThrough(eraser_.get());
    if (auto b = control("eraserBtn")) b->on(Event::kMouseDown, this, &DrawBoard::onEraserDown);
  }
  if ((bucket_ = control("bucketCursor"))) {
    bucket_->setVisible(false);
    letPressesThrough(bucket_.get());
    if (auto b = control("bucketBtn")) b->on(Event::kMouseDown, this, &DrawBoard::onBucketDown);
  }
  if (control("shape_mc")) wireShapes(true);
  if (auto brush = control("brushBtn")) {
    brush->on(Event::kMouseDown, this, &DrawBoard::onBrushDown);
    if (auto cursor = control("penCursor")) cursor->setVisible(false);
  }
  if (auto cursor = control("penCursor")) letPressesThrough(cursor.get());
  if (auto b = control("printBtn")) b->on(Event::kMouseDown, this, &DrawBoard::onPrintDown);
  if (auto b = control("clearBtn")) b->on(Event::kMouseDown, this, &DrawBoard::onClearDown);
  if (auto b = control("btn_mouse")) b->on(Event::kMouseDown, this, &DrawBoard::onBmouseDown);

  sounds_ = std::make_unique<BoardSounds>(nowThis_.library(), nowThis_.ownerScope().get());
  sounds_->start();

  for (const char* name : {"btn_up", "btn_down"})
    if (auto b = control(name)) b->on(Event::kMouseDown, this, &DrawBoard::onBtnDown);

  auto hit = control("hitMc");
  // hitMc only marks out the drawing area, so it must not catch the presses meant for what lies
  // beneath it.
  if (hit) hit->setMouseEnabled(false);

  if (auto panel = control("brush_mc")) {
    panel->setVisible(false);
    auto track = inPanel("mc_bSize");
    auto knob = inPanel("btn_bSize");
    if (track) {
      track->setHandCursor(true);
      track->on(Event::kMouseDown, this, &DrawBoard::onMcBrushDown);
    }
    if (knob) {
      knob->setHandCursor(true);
      knob->on(Event::kMouseDown, this, &DrawBoard::onbSizeDown);
      knob->on(Event::kMouseOver, this, &DrawBoard::onbSizeOVER);
      knob->on(Event::kMouseOut, this, &DrawBoard::onbSizeOUT);
    }
  }

  // One listener on the whole palette serves every box: getColor() reads the box from the event's
  // target.
  if (auto palette = control("clrBoard")) palette->on(Event::kMouseUp, this, &DrawBoard::getColor);
  // Paints the start colour on the cursors' marks, so they agree with nowColor_ before the first
  // choice.
  setColor();

  if (auto board = control("printContainer")) {
    oriWidth_ = static_cast<int>(board->width());
    oriHeight_ = static_cast<int>(board->height());
  }
  // Limits are cut to whole numbers, and the far edge is counted from the cut near edge: y 10.6
  // with height 100.6 gives 10 and 110, not 111.
  if (hit) {
    upLimit_ = static_cast<int>(hit->y());
    buttomLimit_ = static_cast<int>(upLimit_ + hit->height());
    leftLimit_ = static_cast<int>(hit->x());
    rightLimit_ = static_cast<int>(leftLimit_ + hit->width());
  }
  wireStickers(true);
}

// --- The tool switch ---

void DrawBoard::toolHandler(const std::string& tool, std::optional<rt::Point> point) {
  // A press on the magnifier's button while it is on only turns it off.
  const bool magWasOn = nowTool_ == "mag" && isMag_;
  // Goes by the old nowTool_, so it must run before the new name is stored. magWasOn is read
  // earlier still, because stopping the magnifier may change isMag_.
  stopTool();
  nowTool_ = tool;
  hideCursor(control("penCursor").get());
  if (tool == "brush") {
    startBrush(point);
  } else if (tool == "graph") {
    startGraph(point);
  } else if (tool == "eraser") {
    startEraser(point);
  } else if (tool == "mag") {
    // nowTool_ stays "mag" after a press that only turned the magnifier off. It is isMag_ that
    // tells the next press to turn it on again.
    if (!magWasOn && control("btn_mag")) startMag(point);
  } else if (tool == "bucket" && bucket_) {
    placeCursor(*bucket_, point);
    // Listens on the page, not on single objects, so strokes drawn later can be filled without
    // wiring of their own. stopTool() removes it.
    nowThis_.on(Event::kMouseDown, this, &DrawBoard::startFilling);
  }
}

void DrawBoard::stopTool() {
  rt::log("stopTOOL");
  if (nowTool_ == "brush") {
    stopBrush();
  } else if (nowTool_ == "graph") {
    stopGraph();
  } else if (nowTool_ == "eraser") {
    stopEraser();
  } else if (nowTool_ == "mag") {
    stopMag();
  } else if (nowTool_ == "bucket") {
    hideCursor(bucket_.get());
    nowThis_.off(Event::kMouseDown, this, &DrawBoard::startFilling);
  }
}

void DrawBoard::placeCursor(rt::DisplayObject& cursor, std::optional<rt::Point> point) {
  if (point) cursor.setPosition(point->x, point->y);
  // Dragging with the centre locked makes the cursor follow the pointer, whatever point it was
  // placed at.
  cursor.startDrag(true);
  cursor.setVisible(true);
  // The last index is the top of the page's child order, so nothing on the page covers the cursor.
  nowThis_.setChildIndex(&cursor, nowThis_.numChildren() - 1);
}

void DrawBoard::hideCursor(rt::DisplayObject* cursor) {
  if (!cursor) return;
  cursor->setVisible(false);
  cursor->stopDrag();
}

// --- Tool buttons ---

void DrawBoard::onBmouseDown(Event& e) {
  toolHandler("mouse", pressPoint(e));
}

void DrawBoard::onBrushDown(Event& e) {
  auto panel = control("brush_mc");
  // While the brush is active its button only opens or closes the panel; the pen keeps running.
  // The listener is added and removed with the panel, so it waits only while there is something to
  // hide.
  if (nowTool_ == "brush") {
    if (!panel) return;
    if (!panel->visible()) {
      panel->setVisible(true);
      nowThis_.on(std::string(ColorPen::kBrushDown), this, &DrawBoard::hideBrushMc);
    } else {
      panel->setVisible(false);
      nowThis_.off(std::string(ColorPen::kBrushDown), this, &DrawBoard::hideBrushMc);
    }
    return;
  }
  toolHandler("brush", pressPoint(e));
  // startBrush() has already set the listener that will close the panel again.
  if (panel) panel->setVisible(true);
}

void DrawBoard::onBucketDown(Event& e) {
  toolHandler("bucket", pressPoint(e));
}

void DrawBoard::onClearDown() {
  clearAll();
}

// --- The brush ---

void DrawBoard::startBrush(std::optional<rt::Point> point) {
  auto cursor = control("penCursor");
  if (!cursor) return;
  auto board = std::dynamic_pointer_cast<rt::Container>(control("printContainer"));
  auto hit = control("hitMc");
  // Without a board to draw in or an area to draw within no pen is made, and the cursor stays
  // hidden.
  if (!board || !hit) {
    rt::log("Error: the drawing board needs printContainer and hitMc to draw");
    return;
  }
  // A new pen is made at every start, so the current colour and width must be handed over again in
  // the next step.
  pen_ = std::make_unique<ColorPen>(cursor, board, hit);
  pen_->setDrawStyle(nowColor_, 1, brushSize_, kStrokeName);
  placeCursor(*cursor, point);
  if (control("brush_mc"))
    nowThis_.on(std::string(ColorPen::kBrushDown), this, &DrawBoard::hideBrushMc);
}

void DrawBoard::stopBrush() {
  if (auto panel = control("brush_mc")) {
    nowThis_.off(std::string(ColorPen::kBrushDown), this, &DrawBoard::hideBrushMc);
    panel->setVisible(false);
  }
  hideCursor(control("penCursor").get());
  // The pen object itself stays, so a non-null pen_ does not prove that the brush is active.
  if (pen_) pen_->removePen();
}

void DrawBoard::hideBrushMc() {
  // Works once per opening: the listener goes with the panel, and onBrushDown() sets it again when
  // the panel is reopened.
  nowThis_.off(std::string(ColorPen::kBrushDown), this, &DrawBoard::hideBrushMc);
  if (auto panel = control("brush_mc")) panel->setVisible(false);
}

void DrawBoard::onbSizeOVER() {
  // Holds the pen back while the pointer is over the knob, and onbSizeOUT() releases it.
  if (pen_) pen_->stopPen(true);
}

void DrawBoard::onbSizeOUT() {
  if (pen_) pen_->stopPen(false);
}

void DrawBoard::onbSizeDown() {
  auto knob = inPanel("btn_bSize");
  if (!knob) return;
  // A press on the knob is meant for the width, so it must not go on as a stroke.
  if (pen_) pen_->setIsDrawing(false);
  // Set for this drag only; applyKnobWidth() takes it off again.
  knob->on(Event::kMouseUp, this, &DrawBoard::onbSizeUp);
  knob->startDrag(false, kKnobTrack);
}

void DrawBoard::onbSizeUp() {
  if (auto knob = inPanel("btn_bSize")) knob->stopDrag();
  applyKnobWidth();
}

void DrawBoard::onMcBrushDown() {
  auto knob = inPanel("btn_bSize");
  auto track = inPanel("mc_bSize");
  if (!knob || !track) return;
  // A press on the track moves the knob at once and sets the width without a drag.
  knob->setX(track->mouseX());
  applyKnobWidth();
}

void DrawBoard::applyKnobWidth() {
  auto knob = inPanel("btn_bSize");
  if (!knob) return;
  // Also reached from a press on the track, when no drag is under way and there is no such
  // listener to remove.
  knob->off(Event::kMouseUp, this, &DrawBoard::onbSizeUp);
  brushSize_ = brushWidthFor(knob->x());
  if (pen_) pen_->setDrawStyle(nowColor_, 1, brushSize_, kStrokeName);
}

// --- The palette ---

void DrawBoard::getColor(Event& e) {
  rt::DisplayObject* box = e.target();
  if (!box) return;
  // The name is compared up to its first underscore, so "cBox_3" counts as "cBox"; a name without
  // one is compared whole.
  if (pictureMode_ && box->name().substr(0, box->name().find('_')) == "cBox") {
    bucketColorIndex_ = pictureFrameOfBoxName(box->name());
    rt::log("getColor..................." + rt::formatInt(bucketColorIndex_));
  }
  // A target whose name yields no colour, such as the palette's background, leaves nowColor_ as it
  // is.
  if (auto color = colorOfBoxName(box->name())) {
    nowColor_ = *color;
    setColor();
  }
}

void DrawBoard::setColor() {
  auto cursor = control("penCursor");
  if (!cursor) return;
  paintMark(cursor.get());
  if (auto bucket = control("bucketCursor")) paintMark(bucket.get());
  // The tool is tested as well as the pen, because stopBrush() leaves pen_ set.
  if (pen_ && nowTool_ == "brush") pen_->setDrawStyle(nowColor_, 1, brushSize_, kStrokeName);
}

void DrawBoard::paintMark(rt::DisplayObject* cursor) {
  rt::Container* c = cursor ? cursor->asContainer() : nullptr;
  rt::Graphics* g = drawingOf(c ? c->childByName("clrMark").get() : nullptr);
  if (!g) return;
  // Cleared first, or each colour change would add another square to the drawing.
  g->clear();
  g->beginFill(nowColor_, 1);
  g->drawRect(0, 0, kMarkSide, kMarkSide);
  g->endFill();
}

// --- The bucket ---

void DrawBoard::startFilling(Event& e) {
  rt::DisplayObject* target = e.target();
  if (!target) return;
  const std::string& name = target->name();
  if (pictureMode_) {
    const std::string line = "..............................." + rt::formatInt(bucketColorIndex_);
    rt::log(line);
    // Each part keeps its own frame, so parts can differ in colour. Whatever is not such a part
    // goes on to the stroke and placed-item rules below.
    if (auto* part = dynamic_cast<rt::MovieClip*>(target); part && name.starts_with("cake")) {
      part->gotoAndStop(bucketColorIndex_);
      rt::log(line);
      return;
    }
  }
  rt::log(name);
  if (name.starts_with(kStrokeName)) {
    fiilColor(*target, nowColor_);
  } else if (name.starts_with(kPlacedPrefix)) {
    // A sticker has no fill layer: it keeps its look.
    rt::Container* placed = target->asContainer();
    // Only the fill layer is recoloured, so the rest of the placed item keeps its colours.
    if (auto fill = placed ? placed->childByName("contentMc") : nullptr)
      fiilColor(*fill, nowColor_);
  }
}

// Zero multipliers wipe out the old channels and the offsets put the new ones in their place,
// giving one flat colour: 0xFF8000 sets 255, 128 and 0. The alpha values are not touched here.
void DrawBoard::fiilColor(rt::DisplayObject& target, std::uint32_t color) {
  panscolorTrans_.redMultiplier = 0;
  panscolorTrans_.greenMultiplier = 0;
  panscolorTrans_.blueMultiplier = 0;
  panscolorTrans_.redOffset = (color >> 16) & 0xFF;
  panscolorTrans_.greenOffset = (color >> 8) & 0xFF;
  panscolorTrans_.blueOffset = color & 0xFF;
  target.setColorTransform(panscolorTrans_);
}

void DrawBoard::clearAll() {
  if (pictureMode_)
    if (auto cake = picture()) cake->gotoAndStop(kPictureStartFrame);
  auto board = control("printContainer");
  rt::Container* c = board ? board->asContainer() : nullptr;
  if (!c) return;
  // Gathered first and removed afterwards, because removing a child while walking the child list
  // would upset the walk. The shared pointers keep the objects alive in between.
  std::vector<std::shared_ptr<rt::DisplayObject>> drawn;
  for (const auto& child : c->children())
    if (child->name() == kStrokeName || child->name().starts_with(kPlacedPrefix))
      drawn.push_back(child);
  for (const auto& child : drawn) c->removeChild(child);
}

// --- Sounds, paging, exit ---

void DrawBoard::stopMusic() {
  if (sounds_) sounds_->stopMusic();
}

void DrawBoard::continueMusic() {
  if (sounds_) sounds_->continueMusic();
}

void DrawBoard::onBtnDown(Event& e) {
  // The current target is the button that was listened on; the plain target could be a part inside
  // it with another name.
  rt::DisplayObject* pressed = e.currentTarget();
  const auto button = pressed ? content::pagingButtonOf(pressed->name()) : std::nullopt;
  if (!button) return;
  content::runPagingRule(nowThis_, nowThis_.loadItem(), *button,
                         {content::PagingLog::BlankKind, content::PagingCall::ChangePage});
}

// Looks the controls up again by name, so a control the page lacks is simply passed over, as in
// init().
void DrawBoard::exit() {
  if (control("btn_mag")) exitMag();
  if (auto brush = control("brushBtn")) {
    if (auto cursor = control("penCursor")) cursor->setVisible(false);
    brush->off(Event::kMouseDown, this, &DrawBoard::onBrushDown);
    nowThis_.off(std::string(ColorPen::kBrushDown), this, &DrawBoard::hideBrushMc);
  }
  if (sounds_) sounds_->exit();
  if (control("shape_mc")) wireShapes(false);
  if (auto b = control("btn_mouse")) b->off(Event::kMouseDown, this, &DrawBoard::onBmouseDown);
  if (eraser_)
    if (auto b = control("eraserBtn")) b->off(Event::kMouseDown, this, &DrawBoard::onEraserDown);
  if (bucket_) {
    bucket_->setVisible(false);
    if (auto b = control("bucketBtn")) b->off(Event::kMouseDown, this, &DrawBoard::onBucketDown);
  }
  if (auto b = control("printBtn")) b->off(Event::kMouseDown, this, &DrawBoard::onPrintDown);
  if (auto b = control("clearBtn")) b->off(Event::kMouseDown, this, &DrawBoard::onClearDown);
  // All three tools' page listeners are taken off without asking which tool is active.
  nowThis_.off(Event::kMouseDown, this, &DrawBoard::startFilling);
  nowThis_.off(Event::kMouseDown, this, &DrawBoard::drawGraphDown);
  nowThis_.off(Event::kMouseDown, this, &DrawBoard::drawEraserDown);
  // Held weakly: if the stage is already gone, there is nothing to unwire.
  if (auto stage = drawingStage_.lock()) {
    stage->off(Event::kMouseMove, this, &DrawBoard::drawEraserMove);
    stage->off(Event::kMouseUp, this, &DrawBoard::drawEraserUp);
    stage->off(Event::kMouseMove, this, &DrawBoard::drawGraphMove);
    stage->off(Event::kMouseUp, this, &DrawBoard::drawGraphUp);
  }
  if (control("brush_mc")) {
    if (auto knob = inPanel("btn_bSize"))
      knob->off(Event::kMouseDown, this, &DrawBoard::onbSizeDown);
    if (auto track = inPanel("mc_bSize"))
      track->off(Event::kMouseDown, this, &DrawBoard::onMcBrushDown);
  }
  wireStickers(false);
  if (pen_) pen_->removePen();
  // Picture mode also returns the picture to its start frame here, so the page is left without the
  // user's colouring.
  clearAll();
  if (eraser_) eraser_->setVisible(false);
}

}  // namespace lectern::drawing::board
