// The drawing board's stickers: a press on a sticker button pulls "sticker" + its number out of
// the library; the sticker hangs under the pointer until the release and stays only when it was
// dropped wholly on the board. The mouse tool moves kept stickers within the board.
#include <cmath>

#include "content/content_page.h"
#include "drawing/board/draw_board.h"
#include "runtime/core/format.h"
#include "runtime/core/log.h"
#include "runtime/core/loop.h"
#include "runtime/display/event.h"
#include "runtime/display/movie_clip.h"
#include "runtime/module/library.h"

namespace lectern::drawing::board {

using rt::Event;

namespace {

bool isStickerButton(const rt::DisplayObject& child) {
  return child.name().starts_with("photo");
}

}  // namespace

void DrawBoard::wireStickers(bool on) {
  // "photo1" decides for the whole set: on a page without it no sticker button is wired, whatever
  // other "photo" names exist.
  if (!control("photo1")) return;
  for (int i = nowThis_.numChildren() - 1; i >= 0; --i) {
    auto child = nowThis_.childAt(i);
    if (!child || !isStickerButton(*child)) continue;
    if (!on) {
      child->off(Event::kMouseDown, this, &DrawBoard::onItemDown);
      continue;
    }
    if (rt::Container* c = child->asContainer()) c->setMouseChildren(false);
    child->setHandCursor(true);
    child->on(Event::kMouseDown, this, &DrawBoard::onItemDown);
  }
}

void DrawBoard::onItemDown(Event& e) {
  rt::DisplayObject* button = e.currentTarget();
  if (!button) return;
  const rt::Point press{e.stageX, e.stageY};
  // Before the drag begins, so that an eraser or shape tool has taken its press listener off the
  // page and does not start on this press as well.
  toolHandler("mouse", std::nullopt);
  // "photo12" gives "12" and so the clip "sticker12".
  const std::string symbol = "sticker" + rt::sliceChars(button->name(), 5, 7);
  const auto& library = nowThis_.library();
  auto board = std::dynamic_pointer_cast<rt::Container>(control("printContainer"));
  // The page stays on the mouse tool in this case, since the switch has already happened.
  if (!library || !library->has(symbol, rt::SymbolKind::Clip)) {
    rt::log("Error : 元件庫沒有 " + symbol + " 元件,無法黏貼");
    return;
  }
  auto sticker = library->createClip(symbol);
  if (!sticker || !board) return;
  // The press is in stage coordinates, but the sticker's position counts in the board that holds
  // it.
  const rt::Point at = board->globalToLocal(press);
  sticker->setPosition(at.x, at.y);
  const double now = rt::Loop::hasCurrent() ? rt::Loop::current().calendarMs() : 0;
  // The prefix is what lets the eraser, the print and clearAll find the sticker.
  sticker->setName("immage" + rt::formatNumber(std::floor(now)));
  sticker->setMouseChildren(false);
  sticker->setHandCursor(true);
  imageMc_ = sticker;
  nowMc_ = sticker;
  board->addChild(sticker);
  sticker->startDrag(true);
  nowThis_.on(Event::kMouseUp, this, &DrawBoard::onStageUp1);
}

void DrawBoard::onStageUp1() {
  // Off before the early returns, so one release ends the placing whatever happens next.
  nowThis_.off(Event::kMouseUp, this, &DrawBoard::onStageUp1);
  auto sticker = imageMc_;
  auto board = control("printContainer");
  if (!sticker || !board) return;
  sticker->stopDrag();
  rt::log("!!!");
  rt::log(rt::formatNumber(sticker->x()));
  rt::log(rt::formatNumber(board->width()));
  const double x = sticker->x(), y = sticker->y(), w = sticker->width(), h = sticker->height();
  // The sticker's position is taken as its centre. With oriWidth_ 600 and w 80, x = 30 puts the
  // left edge at -10 and the sticker goes; x = 40 and x = 560 just fit. The size from set-up is
  // used because a sticker hanging over the edge cannot change it.
  if (x - w / 2 < 0 || x + w / 2 > oriWidth_ || y - h / 2 < 0 || y + h / 2 > oriHeight_) {
    if (rt::Container* c = board->asContainer()) c->removeChild(sticker);
    nowMc_ = nullptr;
    return;
  }
  // Only a sticker that was kept becomes movable.
  sticker->on(Event::kMouseDown, this, &DrawBoard::onImageDown1);
}

void DrawBoard::onImageDown1(Event& e) {
  auto board = control("printContainer");
  rt::Container* c = board ? board->asContainer() : nullptr;
  rt::DisplayObject* sticker = e.currentTarget();
  if (!c || !sticker) return;
  const double W = std::trunc(board->width()), H = std::trunc(board->height());
  rt::log("!!!");
  if (nowTool_ != "mouse") return;
  nowMc_ = sticker->self();
  c->setChildIndex(sticker, c->numChildren() - 1);
  const double w = sticker->width(), h = sticker->height();
  // Limits for the centre: with W = 600 and w = 80 it runs from 45 to 45 + 515 = 560, so the right
  // edge stops at 600. With H = 400 and h = 60 it runs from 30 to 365, which leaves 5 below.
  sticker->startDrag(false, rt::Rect{w / 2 + 5, h / 2, W - w - 5, H - h - 5});
  nowThis_.on(Event::kMouseUp, this, &DrawBoard::onImageUp1);
}

void DrawBoard::onImageUp1() {
  if (nowMc_) nowMc_->stopDrag();
  nowThis_.off(Event::kMouseUp, this, &DrawBoard::onImageUp1);
}

}  // namespace lectern::drawing::board
