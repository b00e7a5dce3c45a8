/*
 * Runs a page on which the learner draws over a picture with one tool at a time. Button presses go
 * through toolHandler(), which puts the old tool away according to nowTool_ before it sets up the
 * next, so nowTool_ must match what is really active. Strokes and stickers are found again by
 * name, which is how clearing picks them out among the page's other children. The read-aloud keeps
 * its flag and position across a pause so that it can go on from there. init() connects the page's
 * children by name and passes over absent ones; exit() ends drags, tools and sound.
 */
#include "answer_draw/draw_main.h"

#include <cmath>
#include <vector>

#include "answer_draw/drawn_object.h"
#include "answer_draw/palette.h"
#include "content/content_page.h"
#include "content/controller_registry.h"
#include "content/paging_rule.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/stage.h"
#include "runtime/media/sound_channel.h"
#include "runtime/media/sound_system.h"
#include "runtime/module/library.h"

namespace lectern::answer_draw {

LECTERN_ACTIVITY_CONTROLLER("DrawMain", DrawMain);

using rt::Event;

namespace {

// The paging form of this page: the kind travels with the page change.
constexpr content::PagingForm kPagingWithHandOver{content::PagingLog::WithKind,
                                                  content::PagingCall::ChangePageWithKind};

}  // namespace

// The frame is taken once here, while the lambda reads the page's live frame at each call. Once
// the page has moved to another frame the two differ and the eraser's condition fails.
DrawMain::DrawMain(content::ContentPage& page)
    : nowThis_(page),
      currPage_(page.currentFrame()),
      eraserBand_(page, PageEraser::Options{[this] { return nowThis_.currentFrame() == currPage_; },
                                            false}) {}

DrawMain::~DrawMain() = default;

std::shared_ptr<rt::Scope> DrawMain::listenerScope() const {
  return nowThis_.ownerScope();
}

std::shared_ptr<rt::DisplayObject> DrawMain::child(std::string_view name) const {
  return nowThis_.childByName(name);
}

void DrawMain::init() {
  rt::log("畫布帶圖");
  nowTool_ = "mouse";
  // The eraser cursor is looked up once and kept, whereas the pen cursor is looked up by name at
  // each use.
  eraser_ = child("eraserCursor");
  if (auto c = child("penCursor")) c->setVisible(false);
  if (eraser_) eraser_->setVisible(false);
  if (auto b = child("brushBtn")) b->on(Event::kMouseDown, this, &DrawMain::onBrushDown);
  if (auto b = child("clearBtn")) b->on(Event::kMouseDown, this, &DrawMain::onClearPress);
  if (auto b = child("eraserBtn")) b->on(Event::kMouseDown, this, &DrawMain::onEraserDown);
  if (auto b = child("btn_vol")) b->on(Event::kMouseDown, this, &DrawMain::onVolDown);
  if (auto b = child("printBtn")) b->on(Event::kMouseDown, this, &DrawMain::print);
  setUpShelf();
  setUpClock();
  for (const char* name : {"btn_up", "btn_down"})
    if (auto b = child(name)) b->on(Event::kMouseDown, this, &DrawMain::onBtnDown);
  if (auto board = child("clrBoard")) board->on(Event::kMouseUp, this, &DrawMain::getColor);
  // With the mouse tool on and no pen yet, this just paints the colour mark in the starting
  // colour.
  setColor();
  // hitMc marks out the area handed to the pen. Taking no mouse events, it cannot catch presses
  // meant for the children beneath it.
  if (auto hit = child("hitMc")) hit->setMouseEnabled(false);
}

// --- Tools ---------------------------------------------------------------------------------

void DrawMain::toolHandler(const std::string& tool, std::optional<rt::Point> point) {
  // Has to come before nowTool_ changes, because stopTool() reads the old name to know what to put
  // away.
  stopTool();
  nowTool_ = tool;
  auto penCursor = child("penCursor");
  if (penCursor) {
    penCursor->setVisible(false);
    penCursor->stopDrag();
  }
  const rt::Point at = point.value_or(rt::Point{0, 0});
  if (tool == "brush") {
    auto drawStage = std::dynamic_pointer_cast<rt::Container>(nowThis_.self());
    pen_ = std::make_unique<drawing::ColorPen>(penCursor, drawStage, child("hitMc"));
    // "dmc" is the name isDrawnObject() looks for, so clearing and printing depend on this exact
    // string.
    pen_->setDrawStyle(nowColor_, 1, kBrushSize, "dmc");
    if (penCursor) placeCursor(*penCursor, at);
  } else if (tool == "eraser") {
    if (eraser_) placeCursor(*eraser_, at);
    eraserBand_.arm();
  }
}

void DrawMain::placeCursor(rt::DisplayObject& cursor, rt::Point point) {
  cursor.setPosition(point.x, point.y);
  cursor.setVisible(true);
  cursor.startDrag(true);
  // Raised to the top of the page so that the picture, strokes and stickers do not cover the
  // cursor.
  nowThis_.setChildIndex(&cursor, nowThis_.numChildren() - 1);
}

// Leaves nowTool_ as it is, so it may run twice in a row, as it does in print(). With the mouse
// tool there is nothing to undo.
void DrawMain::stopTool() {
  rt::log("stopTOOL");
  if (nowTool_ == "brush") {
    if (auto c = child("penCursor")) {
      c->setVisible(false);
      c->stopDrag();
    }
    if (pen_) pen_->removePen();
  } else if (nowTool_ == "eraser") {
    if (eraser_) {
      eraser_->setVisible(false);
      eraser_->stopDrag();
    }
    eraserBand_.disarm();
  }
}

void DrawMain::onBrushDown(Event& e) {
  // A second press keeps the present pen instead of building a new one. The eraser has no such
  // test: pressing its button again disarms and arms it afresh.
  if (nowTool_ == "brush") return;
  toolHandler("brush", rt::Point{e.stageX, e.stageY});
}

void DrawMain::onEraserDown(Event& e) {
  toolHandler("eraser", rt::Point{e.stageX, e.stageY});
}

// --- Palette -------------------------------------------------------------------------------

void DrawMain::getColor(Event& e) {
  // The listener sits on the whole board, so the swatch released over is the target, not the
  // current target. A name that swatchColour() does not know leaves the colour unchanged.
  const rt::DisplayObject* swatch = e.target();
  if (!swatch) return;
  const std::optional<std::uint32_t> colour = swatchColour(swatch->name());
  if (!colour) return;
  nowColor_ = *colour;
  setColor();
}

// Shows the colour in the 25 by 25 mark on the pen cursor and, while the brush is on, hands it to
// the pen in use. With another tool on, toolHandler() passes nowColor_ when the brush is next
// chosen.
void DrawMain::setColor() {
  auto penCursor = child("penCursor");
  const rt::Container* cursor = penCursor ? penCursor->asContainer() : nullptr;
  auto mark = cursor ? cursor->childByName("clrMark") : nullptr;
  if (auto* c = mark ? mark->asContainer() : nullptr) {
    rt::Graphics& g = c->graphics();
    g.clear();
    g.beginFill(nowColor_, 1);
    g.drawRect(0, 0, 25, 25);
    g.endFill();
  }
  if (nowTool_ == "brush" && pen_) pen_->setDrawStyle(nowColor_, 1, kBrushSize, "dmc");
}

// --- Clear -------------------------------------------------------------------------------

void DrawMain::clearAll() {
  rt::log("clear");
  auto area = std::dynamic_pointer_cast<rt::Container>(child("printContainer"));
  auto collect = [](const rt::Container& from) {
    std::vector<std::shared_ptr<rt::DisplayObject>> drawn;
    for (int i = from.numChildren() - 1; i >= 0; --i) {
      auto c = from.childAt(i);
      if (c && isDrawnObject(c->name())) drawn.push_back(c);
    }
    return drawn;
  };
  const auto inArea = area ? collect(*area) : std::vector<std::shared_ptr<rt::DisplayObject>>{};
  const auto onPage = collect(nowThis_);
  for (const auto& c : inArea) area->removeChild(c);
  for (const auto& c : onPage) nowThis_.removeChild(c);
}

// --- Read-aloud ----------------------------------------------------------------------------

void DrawMain::onVolDown() {
  const auto& library = nowThis_.library();
  if (!library || !library->has("sound_explain", rt::SymbolKind::Sound)) {
    rt::log("Error : 元件庫沒有 sound_explain 元件,取消播放。");
    return;
  }
  if (sc_) sc_->stop();
  // Replaces the previous sound, so the channel playing it is stopped first.
  sound_.emplace(library->sound("sound_explain"), nowThis_.ownerScope().get());
  sc_ = sound_->play();
  isPlay_ = true;
  listenForVolEnd();
}

// Called after each play(), since a new channel carries no handler. The life token guards against
// a channel that ends after this controller is gone.
void DrawMain::listenForVolEnd() {
  if (sc_)
    sc_->onComplete([this, alive = lifeToken()] {
      if (!alive.expired()) onVolEnd();
    });
}

void DrawMain::onVolEnd() {
  isPlay_ = false;
  rt::log("volEnd");
}

void DrawMain::stopMusic() {
  if (isPlay_ && sc_) {
    // The place is read before the stop, and the handler is removed so that stopping does not
    // count as the end. isPlay_ stays true, which is what lets continueMusic() go on.
    pos_ = sc_->position();
    sc_->onComplete({});
    sc_->stop();
  }
  if (rt::SoundSystem::hasCurrent()) rt::SoundSystem::current().stopAll();
}

void DrawMain::continueMusic() {
  if (!isPlay_ || !sound_) return;
  sc_ = sound_->play(pos_);
  listenForVolEnd();
}

// --- Paging and clean-up -------------------------------------------------------------------

void DrawMain::onBtnDown(Event& e) {
  const rt::DisplayObject* button = e.currentTarget();
  if (!button) return;
  const std::optional<content::PagingButton> which = content::pagingButtonOf(button->name());
  if (!which) return;
  // The tool is read at the moment of the press: brush gives 1, eraser 2, mouse 0.
  const int kind = nowTool_ == "brush" ? 1 : nowTool_ == "eraser" ? 2 : 0;
  content::runPagingRule(nowThis_, nowThis_.loadItem(), *which, kPagingWithHandOver, kind);
}

void DrawMain::exit() {
  clearAll();
  if (auto b = child("brushBtn")) b->off(Event::kMouseDown, this, &DrawMain::onBrushDown);
  if (auto b = child("eraserBtn")) b->off(Event::kMouseDown, this, &DrawMain::onEraserDown);
  if (auto b = child("clearBtn")) b->off(Event::kMouseDown, this, &DrawMain::onClearPress);
  if (auto b = child("printBtn")) b->off(Event::kMouseDown, this, &DrawMain::print);
  if (auto group = child("itemGroup")) {
    // The same name test as in initSticker() finds the buttons that were given this listener.
    if (const rt::Container* shelf = group->asContainer())
      for (int i = shelf->numChildren() - 1; i >= 0; --i)
        if (auto c = shelf->childAt(i); c && isStickerButton(c->name()))
          c->off(Event::kMouseDown, this, &DrawMain::onItemDown);
    shelfMove_.cancel();
  }
  // A sticker being placed or moved stops following the pointer.
  nowThis_.off(Event::kMouseUp, this, &DrawMain::onStageUp);
  nowThis_.off(Event::kMouseUp, this, &DrawMain::onImageUp);
  if (nowMc_) nowMc_->stopDrag();
  // A rectangle still being dragged ends with the page.
  eraserBand_.disarm();
  eraserBand_.end();
  if (pen_) pen_->removePen();
  // The pen holds the page: dropping it leaves nothing that keeps the page alive.
  pen_.reset();
  if (sc_) {
    // Without its handler the channel cannot report an end to a page that is being left.
    sc_->onComplete({});
    sc_->stop();
  }
  // Uses the same condition as setUpClock(). onArrowUp() is called for its effect of removing the
  // frame and release listeners, in case a hand is still held.
  if (child("hourArrow")) {
    for (const char* name : {"hourArrow", "minArrow"})
      if (auto hand = child(name)) hand->off(Event::kMouseDown, this, &DrawMain::onArrowDown);
    onArrowUp();
  }
  if (auto c = child("penCursor")) c->setVisible(false);
  if (eraser_) eraser_->setVisible(false);
}

}  // namespace lectern::answer_draw
