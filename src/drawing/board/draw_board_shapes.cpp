// The drawing board's shape tool: the shape button and its picker, dragging a shape out from a
// press, the limit test at its release, and moving placed shapes with the mouse tool.
#include <cmath>

#include "content/content_page.h"
#include "drawing/board/draw_board.h"
#include "drawing/board/limit_test.h"
#include "drawing/board/shape_object.h"
#include "runtime/core/format.h"
#include "runtime/core/log.h"
#include "runtime/core/loop.h"
#include "runtime/display/event.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/stage.h"

namespace lectern::drawing::board {

using rt::Event;

namespace {

// The part after "btn_" is the kind that graphHandler puts into drawStr, so these names and the
// kinds must stay in step.
constexpr const char* kPickerButtons[] = {"btn_star", "btn_circle", "btn_square", "btn_triangl",
                                          "btn_polygon"};

// Accepts null and objects without frames: the cast then gives null and nothing happens.
void goTo(rt::DisplayObject* object, int frame) {
  if (auto* clip = dynamic_cast<rt::MovieClip*>(object)) clip->gotoAndStop(frame);
}

// Falls back to 0 when no loop is running, so shapes can be made without one; they then all get
// the same time.
double nowMs() {
  return rt::Loop::hasCurrent() ? rt::Loop::current().calendarMs() : 0;
}

}  // namespace

std::shared_ptr<rt::Scope> DrawBoard::listenerScope() const {
  return nowThis_.ownerScope();
}

std::shared_ptr<rt::MovieClip> DrawBoard::newGraphF() const {
  return board::newGraphF(nowMs());
}
void DrawBoard::forSquare(rt::MovieClip& obj) {
  // The qualifier matters here and in the wrappers below: a plain forSquare would find this member
  // again and call itself without end.
  board::forSquare(obj);
}
void DrawBoard::forTriangl(rt::MovieClip& obj) {
  board::forTriangl(obj);
}
void DrawBoard::forCircle(rt::MovieClip& obj) {
  board::forCircle(obj);
}
void DrawBoard::forPolygon(rt::MovieClip& obj) {
  board::forPolygon(obj);
}
void DrawBoard::forStar(rt::MovieClip& obj) {
  board::forStar(obj);
}

// One routine for both directions, so the listeners taken off are the same ones put on; a new
// listener belongs in both branches. Picker buttons the page lacks are skipped.
void DrawBoard::wireShapes(bool on) {
  auto picker = control("shape_mc");
  rt::Container* panel = picker ? picker->asContainer() : nullptr;
  auto button = control("shape_btn");
  if (on) {
    picker->setVisible(false);
    if (auto* c = button ? button->asContainer() : nullptr) c->setMouseChildren(false);
    if (button) button->setHandCursor(true);
  }
  for (const char* name : kPickerButtons) {
    auto b = panel ? panel->childByName(name) : nullptr;
    if (!b) continue;
    if (on) {
      b->on(Event::kMouseDown, this, &DrawBoard::graphHandler);
      b->on(Event::kMouseOver, this, &DrawBoard::graphOver);
      b->on(Event::kMouseOut, this, &DrawBoard::graphOut);
      if (rt::Container* c = b->asContainer()) c->setMouseChildren(false);
    } else {
      b->off(Event::kMouseDown, this, &DrawBoard::graphHandler);
      b->off(Event::kMouseOver, this, &DrawBoard::graphOver);
      b->off(Event::kMouseOut, this, &DrawBoard::graphOut);
    }
  }
  if (!button) return;
  if (on) {
    button->on(Event::kMouseUp, this, &DrawBoard::onShapeUp);
    button->on(Event::kMouseOver, this, &DrawBoard::onShapeOver);
    button->on(Event::kMouseOut, this, &DrawBoard::onShapeOut);
    button->on(Event::kMouseDown, this, &DrawBoard::onShapeDown);
  } else {
    button->off(Event::kMouseUp, this, &DrawBoard::onShapeUp);
    button->off(Event::kMouseOver, this, &DrawBoard::onShapeOver);
    button->off(Event::kMouseOut, this, &DrawBoard::onShapeOut);
    button->off(Event::kMouseDown, this, &DrawBoard::onShapeDown);
  }
}

// --- The shape button and the picker ---

void DrawBoard::showShapeButton(int frame) {
  auto button = control("shape_btn");
  if (!button) return;
  // The frame comes first, then the inner "shape" clip is looked up and set to the current kind,
  // so the icon is right on whichever frame the button now shows. Frame 1 is the resting state, 2
  // the pointer over it, 3 pressed.
  goTo(button.get(), frame);
  if (rt::Container* c = button->asContainer()) goTo(c->childByName("shape").get(), nowShape_);
}

void DrawBoard::onShapeOver(Event&) {
  showShapeButton(2);
}

void DrawBoard::onShapeOut(Event&) {
  showShapeButton(1);
}

void DrawBoard::onShapeDown(Event&) {
  showShapeButton(3);
}

void DrawBoard::onShapeUp(Event& e) {
  showShapeButton(1);
  // The first click only chooses the tool; the picker opens or closes on clicks made while the
  // tool is already on.
  if (nowTool_ != "graph") {
    toolHandler("graph", rt::Point{e.stageX, e.stageY});
    return;
  }
  if (auto picker = control("shape_mc")) picker->setVisible(!picker->visible());
}

void DrawBoard::graphOver(Event& e) {
  goTo(e.currentTarget(), 2);
}

void DrawBoard::graphOut(Event& e) {
  goTo(e.currentTarget(), 1);
}

void DrawBoard::graphHandler(Event& e) {
  rt::DisplayObject* button = e.currentTarget();
  if (!button) return;
  const std::string& name = button->name();
  // Takes the text between the first underscore and the next, if there is one: "btn_star" gives
  // "star", and so would "btn_star_2". A name without an underscore gives an empty kind.
  const std::size_t cut = name.find('_');
  std::string kind = cut == std::string::npos ? std::string() : name.substr(cut + 1);
  kind = kind.substr(0, kind.find('_'));
  drawStr = kind;
  if (auto picker = control("shape_mc")) picker->setVisible(false);
  toolHandler("graph", rt::Point{e.stageX, e.stageY});
  // Kept in nowShape_ because showShapeButton sets the icon again at each hover, press and
  // release.
  nowShape_ = iconFrame(drawStr);
  auto shapeBtn = control("shape_btn");
  if (rt::Container* c = shapeBtn ? shapeBtn->asContainer() : nullptr)
    goTo(c->childByName("shape").get(), nowShape_);
}

// --- The tool ---

void DrawBoard::startGraph(std::optional<rt::Point> point) {
  auto cursor = control("penCursor");
  // The press listener is set only when the page has the cursor clip, so without penCursor no
  // shape can be drawn.
  if (!cursor) return;
  placeCursor(*cursor, point);
  nowThis_.on(Event::kMouseDown, this, &DrawBoard::drawGraphDown);
}

// Also closes the picker, so it does not stay open over the page under another tool. A shape drag
// in progress keeps its stage listeners until drawGraphUp.
void DrawBoard::stopGraph() {
  if (auto picker = control("shape_mc")) picker->setVisible(false);
  hideCursor(control("penCursor").get());
  nowThis_.off(Event::kMouseDown, this, &DrawBoard::drawGraphDown);
}

std::shared_ptr<rt::MovieClip> DrawBoard::createGraphMc() const {
  auto obj = newGraphF();
  obj->setProp("penColor", 0x000000);
  obj->setProp("penAlpha", 1);
  // The colour is copied in at the press; choosing another one later affects new shapes, not this
  // one.
  obj->setProp("fillColor", static_cast<double>(nowColor_));
  obj->setProp("fillAlpha", 1);
  return obj;
}

void DrawBoard::drawGraphDown(Event& e) {
  auto board = std::dynamic_pointer_cast<rt::Container>(control("printContainer"));
  if (!board) return;
  targetMc_ = createGraphMc();
  // Joins the board at the press, so the shape is seen growing during the drag; the release
  // decides whether it stays.
  if (nowThis_.currentFrame() == currPage_) board->addChild(targetMc_);
  // Completes the kind to a value such as "graphS" or "graphC", which onImageDown compares to pick
  // the drag limits.
  targetMc_->setProp("objkind", targetMc_->prop("objkind").text() + kindSuffix(drawStr));
  targetMc_->setPosition(e.stageX, e.stageY);
  // Read once the clip stands at the press point; drawGraphMove reads the end from the same clip,
  // so the two points share one space.
  const rt::Point start = targetMc_->pointer();
  targetMc_->setProp("startX", start.x);
  targetMc_->setProp("startY", start.y);
  rt::Stage* stage = nowThis_.stage();
  if (!stage) return;
  // Shared with the eraser's drag, and overwritten by whichever of the two starts last.
  drawingStage_ = stage->self();
  stage->on(Event::kMouseMove, this, &DrawBoard::drawGraphMove);
  stage->on(Event::kMouseUp, this, &DrawBoard::drawGraphUp);
}

void DrawBoard::drawGraphMove() {
  if (!targetMc_) return;
  const rt::Point end = targetMc_->pointer();
  targetMc_->setProp("endX", end.x);
  targetMc_->setProp("endY", end.y);
  const double startX = targetMc_->prop("startX").number();
  const double startY = targetMc_->prop("startY").number();
  rt::log(rt::formatNumber(end.x) + "&&" + rt::formatNumber(startX));
  // With a start of 0, an end of -40 counts as reversed; an end equal to the start does not.
  isReverseX_ = end.x < startX;
  isReverseY_ = end.y < startY;
  drawShapeOf(*targetMc_, drawStr);
  if (rt::Stage* stage = nowThis_.stage()) stage->requestRedraw();
}

void DrawBoard::drawGraphUp() {
  // Off first, so that later moves cannot go on reshaping the finished object.
  if (auto stage = drawingStage_.lock()) {
    stage->off(Event::kMouseMove, this, &DrawBoard::drawGraphMove);
    stage->off(Event::kMouseUp, this, &DrawBoard::drawGraphUp);
  }
  if (!targetMc_) return;
  // targetMc_ is not cleared here and keeps the shape alive even when testLimit takes it off the
  // board.
  if (nowThis_.currentFrame() == currPage_) testLimit(*targetMc_);
  targetMc_->on(Event::kMouseDown, this, &DrawBoard::onImageDown);
}

// The removal may drop the parent's reference, so callers must hold one of their own if they use
// the object afterwards, as drawGraphUp and onPrintDown do.
void DrawBoard::testLimit(rt::DisplayObject& object) {
  const LimitRect limits{upLimit_, buttomLimit_, leftLimit_, rightLimit_};
  // The limits were measured in the drawing area's container (the page).
  auto hit = control("hitMc");
  // The object's box has to be taken in the space the limits were measured in; the page stands in
  // when the drawing area has no parent.
  const rt::DisplayObject* space = hit && hit->parent() ? hit->parent() : &nowThis_;
  if (!outsideLimits(limitBoxOf(object, space), limits)) return;
  if (rt::Container* parent = object.parent()) parent->removeChild(&object);
}

// --- Moving placed shapes ---

void DrawBoard::onImageDown(Event& e) {
  auto board = control("printContainer");
  rt::Container* c = board ? board->asContainer() : nullptr;
  rt::DisplayObject* pressed = e.currentTarget();
  if (!c || !pressed) return;
  const double X = std::trunc(board->x()), W = std::trunc(board->width()),
               H = std::trunc(board->height());
  // Under any other tool the press is left alone, so drawing or erasing over a placed shape does
  // not move it.
  if (nowTool_ != "mouse") return;
  // Kept for onImageUp, which has to stop the drag of this object wherever the pointer is
  // released.
  nowMc_ = pressed->self();
  c->setChildIndex(pressed, c->numChildren() - 1);
  const double w = pressed->width(), h = pressed->height();
  const std::string kind = pressed->prop("objkind").text();
  // The limits hold the clip's own position, so they depend on where the kind has its origin. With
  // X = 0, W = 800 and w = 100, a circle may go from x = 55 to 55 + 695 = 750, its right edge then
  // at 800. A square, placed by its left edge, goes from 5 to 700, which also ends at 800.
  std::optional<rt::Rect> limits;
  if (kind == "graphC" || kind == "graphStar" || kind == "graphP")
    limits = rt::Rect{X + w / 2 + 5, h / 2 + 35, W - w - 5, H - h - 5};
  else if (kind == "graphS")
    limits = rt::Rect{X + 5, 30, W - w - 5, H - h - 5};
  else if (kind == "graphT")
    limits = rt::Rect{X + w / 2 + 5, 30, W - w - 5, H - h - 5};
  // A kind not listed above is brought to the front but cannot be dragged.
  if (limits) pressed->startDrag(false, limits);
  nowThis_.on(Event::kMouseUp, this, &DrawBoard::onImageUp);
}

void DrawBoard::onImageUp() {
  if (nowMc_) nowMc_->stopDrag();
  // Set anew by each press, so it is taken off after one release.
  nowThis_.off(Event::kMouseUp, this, &DrawBoard::onImageUp);
}

}  // namespace lectern::drawing::board
