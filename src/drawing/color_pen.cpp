/*
 * Turns stage mouse events into stroke clips. A press starts a clip, moves add lines to it while
 * the touch point is over the drawing area, and a release lets go of it. The current clip and the
 * drawing flag are separate state: leaving the area drops the clip but keeps the flag, so coming
 * back within the same drag starts another clip.
 */
#include "drawing/color_pen.h"

#include <utility>

#include "runtime/core/log.h"

namespace lectern::drawing {

using rt::Event;

ColorPen::ColorPen(std::shared_ptr<rt::DisplayObject> penClip,
                   std::shared_ptr<rt::Container> drawStage,
                   std::shared_ptr<rt::DisplayObject> hitStage)
    : penClip_(std::move(penClip)),
      drawStage_(std::move(drawStage)),
      hitStage_(std::move(hitStage)) {
  rt::log("creat new ColorPen");
  // Returning before the listeners are added keeps the handlers from running with a null pointer;
  // they use these three unchecked. The stage reference stays empty, which turns stopPen and
  // removePen into no-ops.
  if (!penClip_ || !drawStage_ || !hitStage_) {
    rt::log("Error: ColorPen needs a pen clip, a draw stage and a drawing area");
    return;
  }
  const rt::Container* pen = penClip_->asContainer();
  penTag_ = pen ? pen->childByName("_tagMc") : nullptr;
  if (!penTag_)
    rt::log("請新增一個畫筆觸碰點 (判斷是否超出作畫區) 在畫筆下一層 - penMc._tagMc  (MovieClip)");
  rt::Stage* stage = penClip_->stage();
  if (!stage) {
    rt::log("Error: ColorPen's pen clip " + penClip_->name() + " is not on the stage");
    return;
  }
  // Held weakly, so the pen does not keep the stage alive.
  stage_ = stage->self();
  stage->on(Event::kMouseDown, this, &ColorPen::onPenDown);
  stage->on(Event::kMouseUp, this, &ColorPen::onPenUp);
  stage->on(Event::kMouseMove, this, &ColorPen::onPenMove);
}

ColorPen::~ColorPen() {
  removePen();
}

std::shared_ptr<rt::Scope> ColorPen::listenerScope() const {
  return penClip_ ? penClip_->ownerScope() : nullptr;
}

void ColorPen::setDrawStyle(std::uint32_t color, double alpha, double width, std::string name) {
  styled_ = true;
  drawColor_ = color;
  drawAlpha_ = alpha;
  drawSizw_ = width;
  drawName_ = std::move(name);
}

void ColorPen::stopPen(bool stop) {
  auto stage = stage_.lock();
  if (!stage) return;
  if (stop) {
    stage->off(Event::kMouseDown, this, &ColorPen::onPenDown);
  } else {
    stage->on(Event::kMouseDown, this, &ColorPen::onPenDown);
  }
}

void ColorPen::removePen() {
  if (auto stage = stage_.lock()) stage->offAll(this);
}

void ColorPen::onPenDown() {
  penClip_->setVisible(true);
  isDrawing_ = true;
  // A clip can still be current here if setIsDrawing(false) came in mid-stroke, because onPenUp
  // then returns early; this press carries that clip on.
  if (!newDrag_) creatDraw();
}

void ColorPen::onPenUp() {
  if (!isDrawing_) return;
  newDrag_ = nullptr;
  isDrawing_ = false;
  oldx_ = 0;
  oldy_ = 0;
}

void ColorPen::onPenMove(Event& e) {
  penClip_->setPosition(e.stageX, e.stageY);
  if (!isDrawing_) return;
  if (rt::Container* parent = penClip_->parent()) {
    // A handler may drop this pen; what follows must not run on a dead one.
    const std::weak_ptr<const void> life = lifeToken();
    // Holds the parent through its own dispatch, in case a handler removes it from the tree.
    const auto keepParent = parent->self();
    Event brush(kBrushDown, true);
    parent->dispatchEvent(brush);
    if (life.expired()) return;
  }
  // Tested after the pen clip has moved, so the touch point is judged at its new place.
  const bool inside = touchPointInside();
  if (newDrag_ && inside) {
    const rt::Point p = drawStage_->pointer();
    // An unchanged position adds no zero-length segment.
    if (p.x != oldx_ || p.y != oldy_) newDrag_->graphics().lineTo(p.x, p.y);
    oldx_ = p.x;
    oldy_ = p.y;
  }
  // Ending the stroke at the edge keeps a line from being drawn straight across the gap when the
  // pointer returns elsewhere.
  if (!inside) newDrag_ = nullptr;
  if (inside && !newDrag_) creatDraw();
}

void ColorPen::creatDraw() {
  auto stroke = rt::make<rt::MovieClip>();
  rt::Graphics& g = stroke->graphics();
  if (styled_) {
    stroke->setName(drawName_);
    g.lineStyle(drawSizw_, drawColor_, drawAlpha_, rt::LineCaps::Round, rt::LineJoints::Round);
  }
  const rt::Point p = drawStage_->pointer();
  // Remembering the start point lets the first move skip a line to the same spot.
  oldx_ = p.x;
  oldy_ = p.y;
  g.moveTo(p.x, p.y);
  drawStage_->addChild(stroke);
  // Gives the new stroke the pen clip's place in the stack, so the pen stays above what it draws.
  if (penClip_->parent() == drawStage_.get())
    drawStage_->setChildIndex(stroke, drawStage_->indexOf(penClip_.get()));
  newDrag_ = std::move(stroke);
}

bool ColorPen::touchPointInside() const {
  return penTag_ && hitStage_->hitTestObject(*penTag_);
}

}  // namespace lectern::drawing
