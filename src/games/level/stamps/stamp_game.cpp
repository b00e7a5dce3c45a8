/*
 * Runs a drag-and-judge round on top of `LevelGame`: `setUpLevel` resets the items and builds two
 * fresh stamps, a press on a stamp starts the drag, and a release anywhere on the stage judges the
 * drop. `currDrag_` links the handlers; it is empty when nothing is held, so stray releases do
 * nothing. An item's current frame is its whole state: 1 is open, 2 and 3 are the accepted stamps.
 * `init` and `clear` must stay paired, because the listeners sit on the stage and not on the game.
 */
#include "games/level/stamps/stamp_game.h"

#include <string>

#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/stage.h"

namespace lectern::games {

LECTERN_MODULE_CLASS("game.stamps", "GameMain", TwoLevelStamps);
LECTERN_MODULE_CLASS("game.stampsOne", "GameMain", OneLevelStamps);

using rt::Event;

StampGame::StampGame(const rt::ClassArgs& args, Config config)
    : LevelGame(args, Form{config.maxLevel, true, true, QuestionSound::Registered, ""}),
      config_(config) {}

std::shared_ptr<rt::MovieClip> StampGame::item(int n) const {
  return childAs<rt::MovieClip>("mc_item" + std::to_string(n));
}

void StampGame::init() {
  LevelGame::init();
  if (auto s = startStage()) {
    s->on(Event::kMouseLeave, this, &StampGame::onStageMouseLeave);
    // Heard on the whole stage: a release over the page around the game (its navigation buttons
    // lie above it) ends the drag too.
    s->on(Event::kMouseUp, this, &StampGame::onDragMouseUp);
  }
}

void StampGame::clear() {
  LevelGame::clear();
  // A drag still running is ended here, so the stamp is home and `currDrag_` is empty before the
  // listeners go.
  onStageMouseLeave();
  if (auto s = startStage()) {
    s->off(Event::kMouseLeave, this, &StampGame::onStageMouseLeave);
    s->off(Event::kMouseUp, this, &StampGame::onDragMouseUp);
  }
}

void StampGame::clearItems() {
  for (int n = 1; n <= kItems; ++n)
    if (auto i = item(n)) i->gotoAndStop(1);
}

void StampGame::resetGame() {
  clearItems();
}

void StampGame::setUpLevel() {
  setMaskShown(true);
  clearItems();
  if (config_.hasBackground) {
    if (auto bg = childAs<rt::MovieClip>("mc_bg"))
      bg->gotoAndStop(level());
    else
      rt::log("Error : 遊戲畫面沒有 mc_bg 元件");
  }
  createDrag();
}

// The old pair is taken off its parent first, so setting up a level again does not pile up stamps.
// If a library clip or a home marker is absent, neither stamp is placed and both members stay
// empty.
void StampGame::createDrag() {
  for (auto* old : {&currDragRight_, &currDragWrong_}) {
    if (*old && (*old)->parent()) (*old)->parent()->removeChild(old->get());
    old->reset();
  }
  auto wrong = createLibraryClip("mc_drag_wrong");
  auto right = createLibraryClip("mc_drag_right");
  auto wrongHome = childAs<rt::DisplayObject>("mc_drag_wrong1");
  auto rightHome = childAs<rt::DisplayObject>("mc_drag_right1");
  if (!wrong || !right || !wrongHome || !rightHome) return;
  wrong->setPosition(wrongHome->x(), wrongHome->y());
  right->setPosition(rightHome->x(), rightHome->y());
  addOnTop(right);
  addOnTop(wrong);
  addDragEvt(right);
  addDragEvt(wrong);
  currDragRight_ = right;
  currDragWrong_ = wrong;
}

void StampGame::addDragEvt(const std::shared_ptr<rt::MovieClip>& stamp) {
  stamp->setMouseChildren(false);
  stamp->on(Event::kMouseDown, this, &StampGame::onDragMouseDown);
}

void StampGame::onDragMouseDown(Event& e) {
  rt::DisplayObject* stamp = e.currentTarget();
  if (!stamp) return;
  currDrag_ = stamp->self();
  stamp->startDrag(false);
}

void StampGame::onDragMouseUp() {
  // The lock keeps the stamp alive through the feedback calls below.
  std::shared_ptr<rt::DisplayObject> keep = currDrag_.lock();
  rt::DisplayObject* stamp = keep.get();
  if (!stamp) return;
  stamp->stopDrag();
  const int value = stamp == currDragRight_.get() ? kRightFrame : kWrongFrame;
  bool correct = false;
  for (int n = 1; n <= kItems; ++n) {
    auto i = item(n);
    // An item already stamped is passed over, and the loop stops at the first open item touched. A
    // stamp lying over open items 2 and 3 is judged against item 2 alone; one that touches none
    // leaves `correct` false and counts as wrong.
    if (!i || i->currentFrame() != 1 || !i->hitTestObject(*stamp)) continue;
    i->gotoAndStop(value);
    // Levels count from 1 and rows from 0, with levels past the table using its last row. On level
    // 1 the row is {3, 2, 3, 3}, so the right stamp (2) fits item 2 and is refused by item 1.
    const int row = std::min(level(), static_cast<int>(kResult.size())) - 1;
    correct =
        kResult.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(n - 1)) == value;
    // A refused item goes back to frame 1, which leaves it open for another try.
    if (!correct) i->gotoAndStop(1);
    break;
  }
  if (correct)
    showRight();
  else
    showWrong();
  dragBack(*stamp);
  checkAllRight();
}

void StampGame::dragBack(rt::DisplayObject& stamp) {
  auto home = childAs<rt::DisplayObject>(stamp.self() == currDragRight_ ? "mc_drag_right1"
                                                                        : "mc_drag_wrong1");
  if (home) stamp.setPosition(home->x(), home->y());
  currDrag_.reset();
}

// Refused stamps are undone at once, so an item on frame 2 or higher is known to be correct and no
// second look at the table is needed.
void StampGame::checkAllRight() {
  for (int n = 1; n <= kItems; ++n) {
    auto i = item(n);
    if (i && i->currentFrame() < kRightFrame) return;
  }
  doRight();
}

void StampGame::wrongEnded() {
  setMaskShown(false);
}

// Ends the drag without a verdict: the stamp goes home and no feedback plays.
void StampGame::onStageMouseLeave() {
  if (config_.logsMouseLeave) rt::log("onStageMouseLeave");
  std::shared_ptr<rt::DisplayObject> stamp = currDrag_.lock();
  if (!stamp) return;
  stamp->stopDrag();
  dragBack(*stamp);
}

}  // namespace lectern::games
