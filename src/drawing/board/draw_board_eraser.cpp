// The drawing board's rubber-band eraser: a translucent rectangle dragged on the page dims every
// stroke, shape and sticker of the board whose painted pixels it touches, and removes them whole
// at the release.
#include <vector>

#include "content/content_page.h"
#include "drawing/board/draw_board.h"
#include "drawing/board/shape_object.h"
#include "drawing/hit_test2.h"
#include "runtime/display/event.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/stage.h"

namespace lectern::drawing::board {

using rt::Event;

namespace {

// Shared by the rectangle's own fill and by the objects it touches, so changing it alters both.
constexpr double kDimmed = 0.2;

// The board's other children fail this test and survive any erase. The spelling "immage" has to
// match the names given to shapes and stickers.
bool erasable(const rt::DisplayObject& child) {
  return child.name() == "dmc" || child.name().starts_with("immage");
}

}  // namespace

void DrawBoard::onEraserDown(Event& e) {
  toolHandler("eraser", rt::Point{e.stageX, e.stageY});
}

void DrawBoard::startEraser(std::optional<rt::Point> point) {
  if (!eraser_) return;
  placeCursor(*eraser_, point);
  nowThis_.on(Event::kMouseDown, this, &DrawBoard::drawEraserDown);
}

// Takes off only the press listener; the move and release listeners of a running drag come off in
// drawEraserUp.
void DrawBoard::stopEraser() {
  hideCursor(eraser_.get());
  nowThis_.off(Event::kMouseDown, this, &DrawBoard::drawEraserDown);
}

// The rectangle is a child of the page, not of the board, so the loops over the board's children
// never meet it. It also overwrites targetMc_, which the shape tool uses too.
void DrawBoard::createEraserMc() {
  targetMc_ = newGraphF();
  targetMc_->setProp("penColor", 0x999999);
  targetMc_->setProp("penAlpha", 1);
  targetMc_->setProp("fillColor", 0x000000);
  targetMc_->setProp("fillAlpha", kDimmed);
  nowThis_.addChild(targetMc_);
}

void DrawBoard::drawEraserDown(Event& e) {
  createEraserMc();
  // A handle of its own, which drawEraserUp can clear to mark the end of the drag; targetMc_ keeps
  // pointing at the old rectangle.
  eraserMc_ = targetMc_;
  eraserMc_->setProp("objkind", "graphS");
  eraserMc_->setPosition(e.stageX, e.stageY);
  // Asked of the clip after it has been placed; drawEraserMove asks the same clip, so start and
  // end can be compared.
  const rt::Point start = eraserMc_->pointer();
  eraserMc_->setProp("startX", start.x);
  eraserMc_->setProp("startY", start.y);
  rt::Stage* stage = nowThis_.stage();
  if (!stage) return;
  // Remembered weakly so that the release takes the listeners off the very stage that got them,
  // and does nothing if that stage is gone.
  drawingStage_ = stage->self();
  stage->on(Event::kMouseMove, this, &DrawBoard::drawEraserMove);
  stage->on(Event::kMouseUp, this, &DrawBoard::drawEraserUp);
}

void DrawBoard::drawEraserMove() {
  if (!eraserMc_) return;
  const rt::Point end = eraserMc_->pointer();
  eraserMc_->setProp("endX", end.x);
  eraserMc_->setProp("endY", end.y);
  board::forSquare(*eraserMc_);
  if (rt::Stage* stage = nowThis_.stage()) stage->requestRedraw();
  // The board is only touched while the page still shows the frame this controller belongs to.
  if (nowThis_.currentFrame() == currPage_) detectGraph();
}

void DrawBoard::drawEraserUp() {
  if (auto stage = drawingStage_.lock()) {
    stage->off(Event::kMouseMove, this, &DrawBoard::drawEraserMove);
    stage->off(Event::kMouseUp, this, &DrawBoard::drawEraserUp);
  }
  if (!eraserMc_) return;
  if (nowThis_.currentFrame() == currPage_) removeGraph();
  // The rectangle goes in any case: left on the page it would cover the board for good.
  nowThis_.removeChild(eraserMc_);
  eraserMc_ = nullptr;
}

// Runs at every move, so an object the rectangle has left again returns to full alpha.
void DrawBoard::detectGraph() {
  auto board = control("printContainer");
  rt::Container* c = board ? board->asContainer() : nullptr;
  if (!c || !eraserMc_) return;
  const auto children = c->children();  // the test draws, it does not restack; a copy is safe
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (!erasable(**it)) continue;
    (*it)->setAlpha(HitTest2::complexHitTestObject(*eraserMc_, **it) ? kDimmed : 1);
  }
}

void DrawBoard::removeGraph() {
  auto board = control("printContainer");
  rt::Container* c = board ? board->asContainer() : nullptr;
  if (!c || !eraserMc_) return;
  // Collected first and removed afterwards, so every hit test sees the complete board. The shared
  // pointers keep the objects alive meanwhile.
  std::vector<std::shared_ptr<rt::DisplayObject>> touched;
  const auto children = c->children();
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (HitTest2::complexHitTestObject(*eraserMc_, **it) && erasable(**it)) touched.push_back(*it);
  for (auto it = touched.rbegin(); it != touched.rend(); ++it) c->removeChild(*it);
}

}  // namespace lectern::drawing::board
