/*
 * Runs two ways of drawing on one page: dragging a clip lays line segments into a fresh clip, and
 * a pen object draws while the brush is selected. The press handlers change tool through
 * switchTool, which tears the old pen down before it builds another, so there is one pen at most.
 * The drag handlers share startX_, startY_ and trail_: the press sets them, and each move draws
 * from the last point and then advances it. Leaving the page drops the pen and ends the drag.
 */
#include "exercises/custom9.h"

#include "content/content_page.h"
#include "content/controller_registry.h"
#include "drawing/color_pen.h"
#include "exercises/trail_box.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/graphics.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/shape.h"
#include "runtime/display/stage.h"

namespace lectern::exercises {

LECTERN_ACTIVITY_CONTROLLER("Custom9", Custom9);

using rt::Event;

Custom9::Custom9(content::ContentPage& page) : nowThis_(page) {}

// Defined here, where ColorPen is a complete type: the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
Custom9::~Custom9() = default;

void Custom9::init() {
  nowTool_ = "mouse";
  drag_ = nowThis_.childByName("mc_drag");
  penCursor_ = nowThis_.childByName("penCursor");
  brushBtn_ = nowThis_.childByName("brushBtn");
  goodBtn_ = nowThis_.childByName("goodBtn");
  clearBtn_ = nowThis_.childByName("clearBtn");
  if (drag_) {
    drag_->on(Event::kMouseDown, this, &Custom9::onDragDown);
    makePressable(*drag_);
    // The home position for onClearDown, read before any drag can move the clip.
    orix_ = drag_->x();
    oriy_ = drag_->y();
  }
  if (brushBtn_) brushBtn_->on(Event::kMouseDown, this, &Custom9::onBrushDown);
  if (penCursor_) {
    penCursor_->setVisible(false);
    // The cursor clip follows the pointer, so it would otherwise take the presses meant for what
    // lies beneath it.
    letPressesThrough(*penCursor_);
  }
  if (rt::Stage* stage = nowThis_.stage()) {
    stage->on(Event::kMouseUp, this, &Custom9::onStageUp);
    // exit detaches through this reference instead of asking the page for its stage again; being
    // weak, it does not keep the stage alive.
    stage_ = stage->self();
  }
  if (goodBtn_) goodBtn_->on(Event::kMouseDown, this, &Custom9::onGoodDown);
  if (clearBtn_) clearBtn_->on(Event::kMouseDown, this, &Custom9::onClearDown);
}

rt::Point Custom9::pagePoint(const Event& e) const {
  return nowThis_.globalToLocal({e.stageX, e.stageY});
}

void Custom9::stopTool() {
  rt::log("stopTOOL");
  // nowTool_ is left unchanged here, so a second call before the tool changes repeats the cursor
  // reset and finds pen_ already null.
  if (nowTool_ != "brush") return;
  if (penCursor_) {
    penCursor_->setVisible(false);
    penCursor_->stopDrag();
    penCursor_->setPosition(-100, -100);
  }
  if (pen_) pen_->removePen();
  // The pen holds the page: dropping it here keeps the page from holding itself.
  pen_.reset();
}

void Custom9::switchTool(const std::string& tool, rt::Point at) {
  // Must come before nowTool_ is assigned, because stopTool acts only while the old value is still
  // "brush".
  stopTool();
  nowTool_ = tool;
  if (penCursor_) {
    penCursor_->setVisible(false);
    penCursor_->stopDrag();
  }
  rt::log("_nowTool:" + tool);
  if (tool != "brush" || !penCursor_) return;
  rt::log("!!1231231!");
  auto drawStage = std::dynamic_pointer_cast<rt::Container>(nowThis_.self());
  pen_ = std::make_unique<drawing::ColorPen>(penCursor_, drawStage, nowThis_.childByName("hitMc"));
  for (int i = 0; i < nowThis_.numChildren(); ++i) {
    auto child = nowThis_.childAt(i);
    if (!child || child->name() != "penCursor") continue;
    child->setVisible(false);
    auto* cursor = dynamic_cast<rt::Container*>(child.get());
    // The mark may be a Shape or a Container, and each has its own graphics; a cursor without the
    // mark is left unpainted.
    auto mark = cursor ? cursor->childByName("clrMark") : nullptr;
    rt::Graphics* g = nullptr;
    if (auto* shape = dynamic_cast<rt::Shape*>(mark.get())) g = &shape->graphics();
    if (auto* box = dynamic_cast<rt::Container*>(mark.get())) g = &box->graphics();
    if (g) {
      g->clear();
      g->beginFill(kNowColor);
      g->drawRect(0, 0, 25, 25);
      g->endFill();
    }
  }
  // The name "dmc" must stay in step with the prefix that onClearDown removes.
  pen_->setDrawStyle(kNowColor, 1, kBrushSize, "dmc");
  penCursor_->setPosition(at.x, at.y);
  penCursor_->startDrag(true);
  penCursor_->setVisible(true);
  raiseToTop(nowThis_, *penCursor_);
}

void Custom9::onBrushDown(Event& e) {
  // A press while the brush is already selected is ignored, so the working pen is not rebuilt.
  if (nowTool_ != "brush") switchTool("brush", pagePoint(e));
}

void Custom9::onDragDown(Event& e) {
  // Drops the pen first if the brush was selected, so that it is not active during this drag.
  switchTool("mouse", pagePoint(e));
  drag_->on(Event::kMouseUp, this, &Custom9::onDragUp);
  drag_->on(Event::kMouseMove, this, &Custom9::onDragMove);
  drag_->startDrag(false, kTrailDragBox);
  isDraw_ = true;
  startX_ = drag_->x();
  startY_ = drag_->y();
  trail_ = rt::make<rt::MovieClip>();
  trail_->setName(createdClipName());
  nowThis_.addChild(trail_);
  // The new trail was added last, so the dragged clip is raised again to stay above its own line.
  raiseToTop(nowThis_, *drag_);
}

// Each move adds one segment and makes its end the next start. A press with the clip at (100, 50),
// then moves to (110, 50) and (120, 60), draw (100, 50) to (110, 50) and (110, 50) to (120, 60).
void Custom9::onDragMove(Event&) {
  if (!isDraw_ || !trail_) return;
  rt::log("move");
  rt::Graphics& g = trail_->graphics();
  g.lineStyle(kBrushSize, kNowColor, 1);
  g.moveTo(startX_, startY_);
  g.lineTo(drag_->x(), drag_->y());
  startX_ = drag_->x();
  startY_ = drag_->y();
  // The trail keeps up with the clip: drawn now, not at the next frame.
  if (rt::Stage* stage = nowThis_.stage()) stage->requestRedraw();
}

void Custom9::onDragUp(Event& e) {
  switchTool("mouse", pagePoint(e));
  isDraw_ = false;
  drag_->off(Event::kMouseMove, this, &Custom9::onDragMove);
  drag_->off(Event::kMouseUp, this, &Custom9::onDragUp);
  drag_->stopDrag();
}

void Custom9::onStageUp(Event&) {
  // Listening on the stage stops the clip even when the release lands elsewhere.
  if (drag_) drag_->stopDrag();
}

void Custom9::onGoodDown(Event& e) {
  stopTool();
  switchTool("mouse", pagePoint(e));
  goodCh_.play(nowThis_, "sound_good", MissingLine::Attach);
}

void Custom9::onClearDown(Event& e) {
  stopTool();
  switchTool("mouse", pagePoint(e));
  if (drag_) {
    drag_->stopDrag();
    drag_->setPosition(orix_, oriy_);
  }
  removeClips(nowThis_, {"immage", "dmc"});
}

void Custom9::stopMusic() {
  goodCh_.stop();
}

void Custom9::exit() {
  goodCh_.stop();
  // Leaving with the brush selected would otherwise keep the pen, and through it the page, alive.
  stopTool();
  if (auto stage = stage_.lock()) stage->off(Event::kMouseUp, this, &Custom9::onStageUp);
  if (goodBtn_) goodBtn_->off(Event::kMouseDown, this, &Custom9::onGoodDown);
  if (drag_) {
    drag_->off(Event::kMouseDown, this, &Custom9::onDragDown);
    drag_->off(Event::kMouseMove, this, &Custom9::onDragMove);
    drag_->off(Event::kMouseUp, this, &Custom9::onDragUp);
    drag_->stopDrag();
  }
}

}  // namespace lectern::exercises
