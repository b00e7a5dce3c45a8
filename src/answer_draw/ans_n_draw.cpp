/*
 * Binds mouse handlers to the page's named children in init() and undoes most of that work in
 * exit(). A press on the brush or eraser, or a tool hand-over, ends in toolHandler(), which tears
 * down the running tool, records the new one in nowTool_ and then sets up its cursor and its pen
 * or rubber band. Palette presses change nowColor_, and setColor() carries it to the cursor's mark
 * and the live pen. Sticker presses switch back to "mouse" and pass the new clip through nowMc_ to
 * the release handlers. The edition decides which cursors a tool switch touches, whether pieces
 * are active and whether exit() stops the sounds.
 */
#include "answer_draw/ans_n_draw.h"

#include <string_view>
#include <vector>

#include "answer_draw/drawn_object.h"
#include "answer_draw/palette.h"
#include "content/content_page.h"
#include "content/controller_registry.h"
#include "content/paging_rule.h"
#include "drawing/display_root.h"
#include "runtime/core/log.h"
#include "runtime/core/loop.h"
#include "runtime/display/event.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/stage.h"
#include "runtime/media/sound_channel.h"
#include "runtime/module/library.h"

namespace lectern::answer_draw {

LECTERN_ACTIVITY_CONTROLLER("AnsNDraw", AnsNDraw);

using rt::Event;

namespace {

// Does nothing for an object that is not a container, so callers need not check the kind of child
// they found.
void setMouseChildren(rt::DisplayObject& object, bool on) {
  if (auto* c = object.asContainer()) c->setMouseChildren(on);
}

}  // namespace

AnsNDraw::AnsNDraw(content::ContentPage& page)
    : AnsNDraw(page, AnsNDrawEdition::named(page.option("edition"))) {}

AnsNDraw::~AnsNDraw() = default;

// Builds the eraser on first use, so callers need no null check. Even a call that only disarms
// creates it.
PageEraser& AnsNDraw::eraserBand() {
  if (!eraserBand_)
    eraserBand_ = std::make_unique<PageEraser>(nowThis_, PageEraser::Options{{}, true});
  return *eraserBand_;
}

std::shared_ptr<rt::Scope> AnsNDraw::listenerScope() const {
  return nowThis_.ownerScope();
}

std::shared_ptr<rt::DisplayObject> AnsNDraw::child(std::string_view name) const {
  return nowThis_.childByName(name);
}

std::shared_ptr<rt::MovieClip> AnsNDraw::clip(std::string_view name) const {
  return nowThis_.childAs<rt::MovieClip>(name);
}

void AnsNDraw::init() {
  if (edition_.startUpLog) rt::log("231231");
  nowTool_ = "mouse";
  if (auto penCursor = child("penCursor")) penCursor->setVisible(false);
  if (auto b = child("brushBtn")) b->on(Event::kMouseDown, this, &AnsNDraw::onBrushPress);
  if (auto b = child("clearBtn")) b->on(Event::kMouseDown, this, &AnsNDraw::onClearPress);
  if (auto b = child("eraserBtn")) {
    // The cursor is looked up only when the page has an eraser button. Under switch B, eraser_ is
    // the only handle on that cursor, so without the button it stays null and the cursor steps are
    // skipped.
    eraser_ = child("eraserCursor");
    if (eraser_) eraser_->setVisible(false);
    b->on(Event::kMouseDown, this, &AnsNDraw::onEraserPress);
  }
  if (auto b = child("btn_vol")) b->on(Event::kMouseDown, this, &AnsNDraw::onVolDown);
  if (auto b = child("btn_ans")) {
    if (auto ans = child("ans")) {
      // With the mouse off for the clip and its children, the answer does not take presses meant
      // for what lies beneath it once it is shown.
      ans->setMouseEnabled(false);
      setMouseChildren(*ans, false);
      ans->setVisible(false);
    }
    b->on(Event::kMouseDown, this, &AnsNDraw::onAnsDown);
    b->setHandCursor(true);
  }
  for (const char* name : {"btn_up", "btn_down"})
    if (auto b = child(name)) b->on(Event::kMouseDown, this, &AnsNDraw::onBtnDown);
  startBgm();
  if (auto b = child("goodBtn")) b->on(Event::kMouseDown, this, &AnsNDraw::goodSnd);
  showBtn();
  // Not cancelled by exit(): a start that falls due after the page has gone finds the
  // controller (or the page's scope) ended and plays nothing.
  if (rt::Loop::hasCurrent()) {
    // The callback captures a raw this, so it must test the token before touching a member. A weak
    // token also keeps the pending delay from prolonging what it watches.
    std::weak_ptr<const void> alive = lifeToken();
    rt::Loop::current().delay(
        kExplainDelayMs,
        [this, alive] {
          if (!alive.expired()) findExplain();
        },
        nowThis_.ownerScope().get());
  }
  if (auto board = child("clrBoard")) board->on(Event::kMouseUp, this, &AnsNDraw::getColor);
  setColor();
  if (auto hit = child("hitMc")) hit->setMouseEnabled(false);
  if (edition_.pieces) {
    searchRect();
    searchMove();
  }
}

// --- Tools ---------------------------------------------------------------------------------

void AnsNDraw::toolHandler(const std::string& tool, std::optional<rt::Point> point) {
  // Must run before nowTool_ changes: stopTool() reads the old value to know which tool to tear
  // down.
  stopTool();
  nowTool_ = tool;
  auto penCursor = child("penCursor");
  // Switch B leaves the eraser cursor to the eraser's own start and stop.
  auto eraserCursor = edition_.toolSwitch == ToolSwitch::A ? child("eraserCursor") : eraser_;
  // stopTool() hides only the cursor of the tool that was active. This pass also covers the pen
  // cursor in both switches and, under switch A, the eraser cursor.
  for (auto* cursor :
       {penCursor.get(), edition_.toolSwitch == ToolSwitch::A ? eraserCursor.get() : nullptr}) {
    if (!cursor) continue;
    cursor->setVisible(false);
    cursor->stopDrag();
  }
  rt::log("_nowTool:" + tool);
  // The origin is only a filler: the one call without a point selects "mouse", which places no
  // cursor.
  const rt::Point at = point.value_or(rt::Point{0, 0});
  if (tool == "brush") {
    auto drawStage = std::dynamic_pointer_cast<rt::Container>(nowThis_.self());
    pen_ = std::make_unique<drawing::ColorPen>(penCursor, drawStage, child("hitMc"));
    // Hides the pen cursor again, so it has to come before placeCursor(), which shows it.
    detectPen();
    // setColor() returns early when there is no penCursor, so the new pen gets its style here in
    // either case.
    pen_->setDrawStyle(nowColor_, 1, kBrushSize, "dmc");
    if (penCursor) placeCursor(*penCursor, at);
  } else if (tool == "eraser") {
    if (edition_.toolSwitch == ToolSwitch::B) detectPen();
    if (eraserCursor) placeCursor(*eraserCursor, at);
    eraserBand().arm();
  }
}

void AnsNDraw::placeCursor(rt::DisplayObject& cursor, rt::Point point) {
  cursor.setPosition(point.x, point.y);
  cursor.startDrag(true);
  cursor.setVisible(true);
  // Moves the cursor to the last child index so that it is drawn above the rest: with 12 children
  // it goes to index 11. Strokes and stickers are children of the same page and would otherwise
  // cover it.
  nowThis_.setChildIndex(&cursor, nowThis_.numChildren() - 1);
}

void AnsNDraw::stopTool() {
  rt::log("stopTOOL");
  // Dropped whatever the tool is, so a tool change also ends the wait for a piece's release.
  // nowTool_ itself is left unchanged for the caller to set.
  nowThis_.off(Event::kMouseUp, this, &AnsNDraw::onStageMoveUp);
  if (nowTool_ == "brush") {
    if (auto penCursor = child("penCursor")) {
      penCursor->setVisible(false);
      penCursor->stopDrag();
      penCursor->setPosition(-100, -100);
    }
    if (pen_) pen_->removePen();
  } else if (nowTool_ == "eraser") {
    auto eraserCursor = edition_.toolSwitch == ToolSwitch::A ? child("eraserCursor") : eraser_;
    if (eraserCursor) {
      eraserCursor->setVisible(false);
      eraserCursor->stopDrag();
      eraserCursor->setPosition(-100, -100);
    }
    eraserBand().disarm();
  }
}

void AnsNDraw::detectPen() {
  if (auto penCursor = child("penCursor")) penCursor->setVisible(false);
  setColor();
}

// Uses the event's coordinates for a real press. A hand-over has no event, so it takes the stage's
// current pointer, or the last known position when the page is not on a stage.
rt::Point AnsNDraw::pressPoint(const Event* e, bool bol) const {
  if (bol && e) return {e->stageX, e->stageY};
  if (const rt::Stage* stage = nowThis_.stage()) return stage->pointerPosition();
  return rt::Stage::lastPointerPosition();
}

void AnsNDraw::onBrushDown(const Event* e, bool bol) {
  // A second brush press is ignored, which keeps the current pen. The eraser has no such test:
  // pressing it again disarms and rearms the band.
  if (!child("brushBtn") || nowTool_ == "brush") return;
  toolHandler("brush", pressPoint(e, bol));
}

void AnsNDraw::onEraserDown(const Event* e, bool bol) {
  if (!child("eraserBtn")) return;
  toolHandler("eraser", pressPoint(e, bol));
}

void AnsNDraw::specOne() {
  rt::log("specOne");
  onBrushDown(nullptr, false);
}

void AnsNDraw::specTwo() {
  rt::log("specTwo");
  onEraserDown(nullptr, false);
}

// --- Palette -------------------------------------------------------------------------------

void AnsNDraw::getColor(Event& e) {
  // The listener sits on the whole board, so the swatch is the event's target; currentTarget would
  // be the board.
  const rt::DisplayObject* swatch = e.target();
  if (!swatch) return;
  const std::optional<std::uint32_t> colour = swatchColour(swatch->name());
  if (!colour) return;
  nowColor_ = *colour;
  setColor();
}

void AnsNDraw::setColor() {
  auto penCursor = child("penCursor");
  if (!penCursor) return;
  const rt::Container* cursor = penCursor->asContainer();
  auto mark = cursor ? cursor->childByName("clrMark") : nullptr;
  if (mark) {
    rt::log(drawing::defaultText(*mark));
    if (auto* c = mark->asContainer()) {
      rt::Graphics& g = c->graphics();
      // Cleared first, otherwise every colour change would add another square to the mark's
      // graphics.
      g.clear();
      g.beginFill(nowColor_, 1);
      g.drawRect(0, 0, 25, 25);
      g.endFill();
    }
  }
  if (pen_) pen_->setDrawStyle(nowColor_, 1, kBrushSize, "dmc");
}

// --- Stickers ------------------------------------------------------------------------------

void AnsNDraw::showBtn() {
  if (auto ans = child("ans")) ans->setVisible(false);
  for (const auto& c : nowThis_.children()) {
    if (!c || !isStickerButton(c->name())) continue;
    setMouseChildren(*c, false);
    c->setHandCursor(true);
    c->on(Event::kMouseDown, this, &AnsNDraw::onItemDown);
  }
}

void AnsNDraw::onItemDown(Event& e) {
  // Ends the brush or eraser before the drag starts, and puts nowTool_ at the value onImageDown()
  // requires for moving stickers later. This holds even if no sticker can be made.
  toolHandler("mouse");
  const rt::DisplayObject* button = e.currentTarget();
  if (!button) return;
  // The button's suffix selects the library symbol: a suffix of "3" asks for "sticker3".
  const std::string symbol = "sticker" + stickerSuffix(button->name());
  const auto& library = nowThis_.library();
  std::shared_ptr<rt::MovieClip> sticker =
      library && library->has(symbol, rt::SymbolKind::Clip) ? library->createClip(symbol) : nullptr;
  if (!sticker) {
    rt::log("Error : 元件庫沒有 " + symbol + " 元件,無法黏貼");
    return;
  }
  const double ms = rt::Loop::hasCurrent() ? rt::Loop::current().calendarMs() : 0;
  // clearAll() picks objects by name through isDrawnObject(), so a change to this prefix must be
  // matched there. Without a current loop the name is "immage0".
  sticker->setName("immage" + std::to_string(static_cast<long long>(ms)));
  sticker->setMouseChildren(false);
  sticker->setHandCursor(true);
  sticker->setPosition(e.stageX, e.stageY);
  nowMc_ = sticker;
  imageMc_ = sticker;
  nowThis_.addChild(sticker);
  sticker->startDrag();
  nowThis_.on(Event::kMouseUp, this, &AnsNDraw::onStageUp);
}

void AnsNDraw::onStageUp() {
  nowThis_.off(Event::kMouseUp, this, &AnsNDraw::onStageUp);
  if (!nowMc_) return;
  nowMc_->stopDrag();
  // Added only at the first drop. Later moves go through onImageDown() and onImageUp(), which do
  // not add it again, so each sticker keeps one press listener.
  nowMc_->on(Event::kMouseDown, this, &AnsNDraw::onImageDown);
}

void AnsNDraw::onImageDown(Event& e) {
  // While the brush or eraser is active, a press on a sticker must not drag it.
  if (nowTool_ != "mouse") return;
  rt::DisplayObject* sticker = e.currentTarget();
  if (!sticker) return;
  nowMc_ = sticker->self();
  sticker->startDrag(false);
  nowThis_.on(Event::kMouseUp, this, &AnsNDraw::onImageUp);
}

void AnsNDraw::onImageUp() {
  if (nowMc_) nowMc_->stopDrag();
  nowThis_.off(Event::kMouseUp, this, &AnsNDraw::onImageUp);
}

// --- Clear and paging ----------------------------------------------------------------------

void AnsNDraw::clearAll() {
  // Removal waits until the walk is over, because taking children out during it would shift the
  // indices. The shared pointers keep the objects alive until then.
  std::vector<std::shared_ptr<rt::DisplayObject>> drawn;
  for (int i = nowThis_.numChildren() - 1; i >= 0; --i) {
    auto c = nowThis_.childAt(i);
    if (!c) continue;
    if (isDrawnObject(c->name())) drawn.push_back(c);
    if (edition_.pieces) clearPieces(*c);
  }
  for (const auto& c : drawn) nowThis_.removeChild(c);
}

void AnsNDraw::onBtnDown(Event& e) {
  const rt::DisplayObject* button = e.currentTarget();
  if (!button) return;
  const std::optional<content::PagingButton> which = content::pagingButtonOf(button->name());
  if (!which) return;
  // The paging rule receives the tool as a number: 1 for the brush, 2 for the eraser, 0 for
  // anything else.
  const int kind = nowTool_ == "brush" ? 1 : nowTool_ == "eraser" ? 2 : 0;
  content::runPagingRule(nowThis_, nowThis_.loadItem(), *which, content::kPagingKindZero, kind);
}

// --- Clean-up ------------------------------------------------------------------------------

void AnsNDraw::exit() {
  // Comes first because it still needs the cursors, the pen and nowTool_ to shut down the active
  // tool.
  stopTool();
  clearAll();
  if (auto b = child("brushBtn")) b->off(Event::kMouseDown, this, &AnsNDraw::onBrushPress);
  if (auto b = child("eraserBtn")) b->off(Event::kMouseDown, this, &AnsNDraw::onEraserPress);
  if (auto b = child("clearBtn")) b->off(Event::kMouseDown, this, &AnsNDraw::onClearPress);
  if (auto b = child("btn_ans")) b->off(Event::kMouseDown, this, &AnsNDraw::onAnsDown);
  if (auto bgm = clip("sound_bgm")) bgm->stop();
  if (auto b = child("goodBtn")) {
    b->off(Event::kMouseDown, this, &AnsNDraw::goodSnd);
    if (goodCh_) goodCh_->stop();
  }
  if (edition_.exitStopsSounds) stopMusic();
  // A rectangle still being dragged ends with the page.
  eraserBand().disarm();
  // stopTool() disarms the band only if the eraser was the active tool, so the band is disarmed
  // and ended here regardless of nowTool_.
  eraserBand().end();
  if (pen_) pen_->removePen();
  // The pen holds the page: dropping it here leaves nothing that keeps the page alive.
  pen_.reset();
  if (sc_) sc_->stop();
  if (auto c = child("penCursor")) c->setVisible(false);
  if (auto c = child("eraserCursor")) c->setVisible(false);
}

}  // namespace lectern::answer_draw
