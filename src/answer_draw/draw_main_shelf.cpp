// The sticker shelf of the drawing on a picture: a column of sticker buttons scrolled in steps
// behind its window, and stickers that stay only wholly on the picture and move only within it.
#include <string>

#include "answer_draw/draw_main.h"
#include "answer_draw/drawn_object.h"
#include "content/content_page.h"
#include "runtime/core/log.h"
#include "runtime/core/loop.h"
#include "runtime/display/event.h"
#include "runtime/display/movie_clip.h"
#include "runtime/module/library.h"

namespace lectern::answer_draw {

using rt::Event;

void DrawMain::setUpShelf() {
  upArrow_ = child("arrowUp");
  downArrow_ = child("arrowDown");
  auto group = child("itemGroup");
  if (!group) return;
  auto zone = child("displayZone");
  // Example: a shelf 300 high behind a window 400 high needs no scrolling. At equal heights the
  // other branch is taken.
  if (zone && group->height() < zone->height()) {
    // Shorter than its window: shown whole, nothing scrolls.
    for (auto* c : {upArrow_.get(), downArrow_.get(), zone.get()})
      if (c) c->setVisible(false);
  } else {
    // The shelf starts at its top, so there is nothing to scroll back to yet.
    if (upArrow_) upArrow_->setVisible(false);
    initGroup();
  }
  // Runs in both cases, because the sticker buttons have to work whether or not the shelf scrolls.
  initSticker();
}

void DrawMain::initGroup() {
  auto group = child("itemGroup");
  if (auto zone = child("displayZone")) group->setMask(zone);
  for (auto* arrow : {upArrow_.get(), downArrow_.get()})
    if (arrow) arrow->on(Event::kMouseDown, this, &DrawMain::moveGroup);
}

// Moves the shelf one step and holds it within its two ends, hiding the arrow that has reached its
// end and showing the opposite one. Example with a window at y 100, 400 high, and a shelf 700
// high: the lower end is 100 + 400 - 700 - 40 = -240. From 100 the presses give -30.8, then
// -161.6; the third would give -292.4, so it is held at -240 and the down arrow goes.
void DrawMain::moveGroup(Event& e) {
  const rt::DisplayObject* arrow = e.currentTarget();
  auto group = child("itemGroup");
  auto zone = child("displayZone");
  if (!arrow || !group || !zone) return;
  auto show = [](const std::shared_ptr<rt::DisplayObject>& a, bool on) {
    if (a) a->setVisible(on);
  };
  // The step is counted from where the shelf stands now, not from the last target in moveY_.
  double y = group->y();
  if (arrow->name() == "arrowDown") {
    y -= kShelfStep;
    const double bottom = zone->y() + zone->height() - group->height() - kShelfBottomMargin;
    if (y < bottom) {
      y = bottom;
      show(downArrow_, false);
    }
    show(upArrow_, true);
  } else if (arrow->name() == "arrowUp") {
    y += kShelfStep;
    const double top = zone->y();
    if (y > top) {
      y = top;
      show(upArrow_, false);
    }
    show(downArrow_, true);
  } else {
    return;
  }
  moveY_ = y;
  shelfMove_.start(group, y);
}

// Inner parts are closed to the mouse so that a press anywhere on a button reaches the button,
// whose name selects the sticker.
void DrawMain::initSticker() {
  auto group = child("itemGroup");
  const rt::Container* shelf = group ? group->asContainer() : nullptr;
  if (!shelf) return;
  for (const auto& c : shelf->children()) {
    if (!c || !isStickerButton(c->name())) continue;
    if (auto* inner = c->asContainer()) inner->setMouseChildren(false);
    c->setHandCursor(true);
    c->on(Event::kMouseDown, this, &DrawMain::onItemDown);
  }
}

// An absent picture area gives an empty rectangle.
rt::Rect DrawMain::pictureRect() const {
  auto area = child("printContainer");
  if (!area) return {};
  return {area->x(), area->y(), area->width(), area->height()};
}

void DrawMain::onItemDown(Event& e) {
  toolHandler("mouse");
  const rt::DisplayObject* button = e.currentTarget();
  if (!button) return;
  // The suffix links button and symbol: "photo03" asks the library for "sticker03".
  const std::string symbol = "sticker" + stickerSuffix(button->name());
  const auto& library = nowThis_.library();
  std::shared_ptr<rt::MovieClip> sticker =
      library && library->has(symbol, rt::SymbolKind::Clip) ? library->createClip(symbol) : nullptr;
  if (!sticker) {
    rt::log("Error : 元件庫沒有 " + symbol + " 元件,無法黏貼");
    return;
  }
  const double ms = rt::Loop::hasCurrent() ? rt::Loop::current().calendarMs() : 0;
  // The "immage" prefix makes the sticker a drawn object for clearing and printing. The number
  // need not be unique, as clearAll() removes by object and not by name.
  sticker->setName("immage" + std::to_string(static_cast<long long>(ms)));
  sticker->setMouseChildren(false);
  sticker->setPosition(e.stageX, e.stageY);
  nowThis_.addChild(sticker);
  nowMc_ = sticker;
  sticker->startDrag(true);
  // The sticker follows the pointer from this same press, so its release is awaited on the page.
  nowThis_.on(Event::kMouseUp, this, &DrawMain::onStageUp);
}

void DrawMain::onStageUp() {
  nowThis_.off(Event::kMouseUp, this, &DrawMain::onStageUp);
  if (!nowMc_) return;
  nowMc_->stopDrag();
  const rt::Rect picture = pictureRect();
  const double halfW = nowMc_->width() / 2, halfH = nowMc_->height() / 2;
  const double x = nowMc_->x(), y = nowMc_->y();
  // The position is treated as the sticker's centre, and touching the edge counts as inside. With
  // a picture from x 100 to 500 and a sticker 60 wide, x may be 130 to 470.
  const bool inside = x - halfW >= picture.left() && x + halfW <= picture.right() &&
                      y - halfH >= picture.top() && y + halfH <= picture.bottom();
  if (!inside) {
    nowThis_.removeChild(nowMc_);
    nowMc_ = nullptr;
    return;
  }
  // A sticker becomes movable just here, once it has been accepted on the picture.
  nowMc_->on(Event::kMouseDown, this, &DrawMain::onImageDown);
}

void DrawMain::onImageDown(Event& e) {
  // With the brush or eraser on, a press over a sticker belongs to that tool and must not move it.
  if (nowTool_ != "mouse") return;
  rt::DisplayObject* pressed = e.target();
  if (!pressed) return;
  // If the press landed on an inner part, its parent is taken as the sticker.
  if (!pressed->name().starts_with("immage") && pressed->parent()) pressed = pressed->parent();
  nowMc_ = pressed->self();
  nowThis_.setChildIndex(pressed, nowThis_.numChildren() - 1);
  const rt::Rect picture = pictureRect();
  const double w = pressed->width(), h = pressed->height();
  // The bounds limit the centre, so they are the picture less half a sticker on each side: for a
  // picture at x 100, 400 wide, and a sticker 60 wide, x starts at 130 and spans 340, ending at
  // 470. This matches the test in onStageUp(), so a moved sticker needs no second check on
  // release.
  pressed->startDrag(
      false, rt::Rect{picture.x + w / 2, picture.y + h / 2, picture.width - w, picture.height - h});
  nowThis_.on(Event::kMouseUp, this, &DrawMain::onImageUp);
}

void DrawMain::onImageUp() {
  if (nowMc_) nowMc_->stopDrag();
  nowThis_.off(Event::kMouseUp, this, &DrawMain::onImageUp);
}

}  // namespace lectern::answer_draw
