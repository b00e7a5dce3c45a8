/*
 * Runs the puzzle's drag and drop on the level flow of LevelGame. setUpGame() records the holds
 * and each piece's home position once; setUpLevel() brings the level's pieces home and gives them
 * shuffled frames. A press starts a drag, and the release compares the piece's frame with the
 * number of the hold it touches: a match moves the piece into the hold, anything else sends it
 * home. A piece's mouse-down listener also marks it as unplaced, which is how checkAllRight()
 * finds the end of a level.
 */
#include "games/level/puzzle/puzzle_game.h"

#include <cmath>
#include <string>
#include <utility>

#include "runtime/core/log.h"
#include "runtime/core/loop.h"
#include "runtime/display/event.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/stage.h"

namespace lectern::games {

LECTERN_MODULE_CLASS("game.puzzle", "GameMain", PuzzleGame);

using rt::Event;

PuzzleGame::PuzzleGame(const rt::ClassArgs& args)
    : LevelGame(args, Form{kLevels, true, true, QuestionSound::NotRegistered, "onRePlayClick : "}) {
}

double PuzzleGame::random() {
  return random_ ? random_() : rt::Loop::current().random();
}

std::vector<int> PuzzleGame::randNum(int a, int b, const std::function<double()>& random) {
  if (b < a) return {};
  const int count = b - a + 1;
  std::vector<int> list;
  list.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) list.push_back(b - i);
  if (count == 2) {
    if (random() > 0.5) std::swap(list[0], list[1]);
    return list;
  }
  // Only swaps, so no number is lost or doubled. For 1 to 3 the list starts as 3, 2, 1; draws of
  // 0.5, 0.5 and 0 swap places 0 and 1, leave place 1 alone, then swap places 2 and 0, which gives
  // 1, 3, 2.
  for (int j = 0; j < count; ++j) {
    int r = static_cast<int>(std::floor(random() * count));
    if (r < 0) r = 0;
    // Keeps the index in range even if the source returns 1.
    if (r >= count) r = count - 1;
    std::swap(list[static_cast<std::size_t>(j)], list[static_cast<std::size_t>(r)]);
  }
  return list;
}

void PuzzleGame::init() {
  // Must come first: the base's init() stores the stage that startStage() returns.
  LevelGame::init();
  if (auto s = startStage()) {
    s->on(Event::kMouseLeave, this, &PuzzleGame::onStageMouseLeave);
    // Heard on the whole stage: a release over the page around the game (its navigation buttons
    // lie above it) ends the drag too.
    s->on(Event::kMouseUp, this, &PuzzleGame::onDragMouseUp);
  }
}

void PuzzleGame::clear() {
  LevelGame::clear();
  // A drag still under way ends here with the piece back home.
  onStageMouseLeave();
  if (stage()) {
    if (auto s = startStage()) {
      s->off(Event::kMouseLeave, this, &PuzzleGame::onStageMouseLeave);
      s->off(Event::kMouseUp, this, &PuzzleGame::onDragMouseUp);
    }
  }
}

void PuzzleGame::setUpGame() {
  mcHolds_.clear();
  for (int n = 1; n <= kHolds; ++n) {
    auto hold = childAs<rt::MovieClip>("mc_hold" + std::to_string(n));
    if (!hold) rt::log("Error : 遊戲畫面沒有 mc_hold" + std::to_string(n) + " 元件");
    // A missing hold is kept as null, so that index i still stands for hold number i + 1.
    mcHolds_.push_back(hold);
  }
  for (int n = 1; n <= kLevels; ++n) {
    auto& list = mcDrags_.at(static_cast<std::size_t>(n - 1));
    list.clear();
    auto box = childAs<rt::Container>("mc_item" + std::to_string(n));
    if (!box) continue;
    for (int i = 0; i < box->numChildren(); ++i) {
      auto piece = std::dynamic_pointer_cast<rt::MovieClip>(box->childAt(i));
      if (!piece) continue;
      piece->gotoAndStop(1);
      piece->setMouseChildren(false);
      list.push_back({piece, {piece->x(), piece->y()}});
    }
  }
}

void PuzzleGame::resetGame() {
  for (const auto& hold : mcHolds_)
    if (hold) hold->gotoAndStop(1);
}

void PuzzleGame::setUpLevel() {
  setMaskShown(true);
  for (const auto& hold : mcHolds_) {
    if (!hold) continue;
    // Counts down because a removal shifts the later children. Only movie clips go, which takes
    // out the pieces placed earlier; mcDrags_ still owns them.
    for (int i = hold->numChildren() - 1; i >= 0; --i)
      if (std::dynamic_pointer_cast<rt::MovieClip>(hold->childAt(i))) hold->removeChildAt(i);
  }
  const std::vector<int> shuffle = randNum(1, kHolds, [this] { return random(); });
  for (int n = 1; n <= kLevels; ++n) {
    auto box = childAs<rt::Container>("mc_item" + std::to_string(n));
    if (box) box->setVisible(n == level());
    if (auto pic = childAs<rt::DisplayObject>("mc_pic" + std::to_string(n)))
      pic->setVisible(n == level());
    if (n != level() || !box) continue;
    const auto& list = pieces(n);
    for (std::size_t j = 0; j < list.size(); ++j) {
      const Piece& p = list[j];
      box->addChild(p.clip);
      p.clip->setPosition(p.home.x, p.home.y);
      p.clip->gotoAndStop(j < shuffle.size() ? shuffle[j] : 1);
      addDragEvt(*p.clip);
    }
  }
}

void PuzzleGame::addDragEvt(rt::MovieClip& piece) {
  piece.on(Event::kMouseDown, this, &PuzzleGame::onDragMouseDown);
}

void PuzzleGame::removeDragEvt(rt::MovieClip& piece) {
  piece.off(Event::kMouseDown, this, &PuzzleGame::onDragMouseDown);
}

const PuzzleGame::Piece* PuzzleGame::pieceOf(const rt::DisplayObject* clip) const {
  for (const auto& list : mcDrags_)
    for (const auto& p : list)
      if (p.clip.get() == clip) return &p;
  return nullptr;
}

void PuzzleGame::onDragMouseDown(Event& e) {
  rt::DisplayObject* piece = e.currentTarget();
  if (!piece) return;
  currDrag_ = piece->self();
  if (rt::Container* box = piece->parent()) box->setChildIndex(piece, box->numChildren() - 1);
  piece->startDrag(false);
}

void PuzzleGame::onDragMouseUp() {
  std::shared_ptr<rt::DisplayObject> keep = currDrag_.lock();
  auto* piece = dynamic_cast<rt::MovieClip*>(keep.get());
  if (!piece) return;
  piece->stopDrag();
  auto hit = piece->childAs<rt::DisplayObject>("mc_hit");
  std::shared_ptr<rt::MovieClip> taker;
  for (std::size_t i = 0; hit && i < mcHolds_.size(); ++i) {
    const auto& hold = mcHolds_[i];
    // A piece on frame 7 that touches holds 6 and 7 passes over index 5, since 6 is not 7, and is
    // taken at index 6. Without an mc_hit the loop does not run and the drop counts as wrong.
    if (hold && hold->hitTestObject(*hit) && static_cast<int>(i) + 1 == piece->currentFrame()) {
      taker = hold;
      break;
    }
  }
  if (taker) {
    taker->addChild(keep);
    // The piece is now the hold's child, so 0, 0 is the hold's own origin.
    piece->setPosition(0, 0);
    removeDragEvt(*piece);
    showRight();
  } else {
    showWrong();
    dragBack(*piece);
  }
  currDrag_.reset();
}

void PuzzleGame::dragBack(rt::DisplayObject& piece) {
  if (const Piece* p = pieceOf(&piece)) piece.setPosition(p->home.x, p->home.y);
}

void PuzzleGame::checkAllRight() {
  // After the last level level() is 5, for which pieces() would throw.
  if (level() < 1 || level() > kLevels) return;
  for (const auto& p : pieces(level()))
    if (p.clip->hasListener(Event::kMouseDown, this, &PuzzleGame::onDragMouseDown)) return;
  doRight();
}

void PuzzleGame::rightEnded() {
  checkAllRight();
}

void PuzzleGame::wrongEnded() {
  setMaskShown(false);
}

void PuzzleGame::onStageMouseLeave() {
  std::shared_ptr<rt::DisplayObject> piece = currDrag_.lock();
  if (!piece) return;
  // Leaving the stage sends the piece home without the wrong feedback.
  piece->stopDrag();
  dragBack(*piece);
  currDrag_.reset();
}

}  // namespace lectern::games
