/*
 * Lets pictures be dragged into slots, with each slot's current frame as the only record of what
 * it holds: 1 for empty, otherwise the piece number plus one. onDrag and onStopDrag fill a slot,
 * eraserDown empties one while isEraser_ is set, and _clear resets them all. A placed piece is
 * merely hidden at its home, so emptying a slot means showing that piece again. orix_, oriy_ and
 * nowItem_ matter only between a press and its release.
 */
#include "exercises/custom6.h"

#include <charconv>
#include <string>

#include "content/content_page.h"
#include "content/controller_registry.h"
#include "runtime/display/event.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/stage.h"

namespace lectern::exercises {

LECTERN_ACTIVITY_CONTROLLER("Custom6", Custom6);

using rt::Event;

// Parses strictly, so that one number has one spelling: "photo12" gives 12, while "photo",
// "photo05", "photo3a" and a number too big for int give none. from_chars accepts a minus sign, so
// the test against 1 is what turns "photo-2" away.
std::optional<int> pieceNumber(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix)) return std::nullopt;
  const std::string_view digits = name.substr(prefix.size());
  if (digits.empty() || digits.front() == '0') return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size() || value < 1)
    return std::nullopt;
  return value;
}

void Custom6::init() {
  orix_ = oriy_ = 0;
  // Emptied first so that a repeated init() does not list the slots twice.
  hitAry_.clear();
  for (const auto& slot : scanClips(nowThis_, "hit")) {
    slot->setMouseChildren(false);
    slot->gotoAndStop(1);
    hitAry_.push_back(slot);
    slot->on(Event::kMouseDown, this, &Custom6::eraserDown);
  }
  for (const auto& piece : scanClips(nowThis_, "photo")) {
    makePressable(*piece);
    piece->on(Event::kMouseDown, this, &Custom6::onDrag);
  }
  for (const auto& ani : scanClips(nowThis_, "ani")) ani->gotoAndStop(1);
  cursor_ = nowThis_.childByName("eraserCursor");
  if (cursor_) {
    cursor_->setPosition(0, 0);
    cursor_->setVisible(false);
    letPressesThrough(*cursor_);
  }
  if (auto clear = nowThis_.childByName("clearBtn"))
    clear->on(Event::kMouseDown, this, &Custom6::_clear);
  if (auto eraser = nowThis_.childByName("eraserBtn")) {
    eraser->on(Event::kMouseDown, this, &Custom6::_eraser);
    if (cursor_) raiseToTop(nowThis_, *cursor_);
    isEraser_ = false;
  }
  if (nowThis_.option("paging") == "on") paging_.wire(this);
}

void Custom6::onDrag(Event& e) {
  rt::DisplayObject* piece = e.currentTarget();
  if (!piece) return;
  // The eraser cursor is itself being dragged, so its drag has to end before the piece's begins.
  if (isEraser_) eraserOff();
  // A press while a piece is still held (its release was missed) keeps the first home.
  if (orix_ == 0) {
    orix_ = piece->x();
    oriy_ = piece->y();
  }
  nowItem_ = piece->self();
  piece->startDrag(false);
  nowThis_.on(Event::kMouseUp, this, &Custom6::onStopDrag);
}

void Custom6::onStopDrag(Event&) {
  nowThis_.off(Event::kMouseUp, this, &Custom6::onStopDrag);
  std::shared_ptr<rt::DisplayObject> piece = std::move(nowItem_);
  nowItem_.reset();
  if (!piece) return;
  for (auto it = hitAry_.rbegin(); it != hitAry_.rend(); ++it) {
    rt::MovieClip& slot = **it;
    if (!boxesMeet(*piece, slot, nowThis_)) continue;
    // The slot's old frame must be read before the new one is set, or the piece it held would stay
    // hidden. When photo2 lands on a slot at frame 4, photo3 is shown again, photo2 is hidden and
    // the slot goes to frame 3.
    showHeldPiece(slot.currentFrame());
    if (auto ani = nowThis_.childAs<rt::MovieClip>("ani" + numberAfter(slot.name(), "hit")))
      ani->play();
    piece->setVisible(false);
    if (auto k = pieceNumber(piece->name(), "photo")) slot.gotoAndStop(*k + 1);
    goodSnd();
    break;
  }
  piece->stopDrag();
  // A placed piece goes home as well, though hidden, so it is already in its place when the slot
  // later gives it up.
  piece->setPosition(orix_, oriy_);
  orix_ = oriy_ = 0;
}

void Custom6::showHeldPiece(int frame) {
  if (frame <= 1) return;
  if (auto held = nowThis_.childByName("photo" + std::to_string(frame - 1))) held->setVisible(true);
}

void Custom6::eraserDown(Event& e) {
  if (!isEraser_) return;
  auto* slot = dynamic_cast<rt::MovieClip*>(e.currentTarget());
  if (!slot || slot->currentFrame() == 1) return;
  // Saved before the slot returns to frame 1, after which nothing would tell which piece it held.
  const int frame = slot->currentFrame();
  slot->gotoAndStop(1);
  showHeldPiece(frame);
}

void Custom6::_eraser(Event& e) {
  if (isEraser_)
    eraserOff();
  else
    eraserOn(nowThis_.globalToLocal({e.stageX, e.stageY}));
}

// The flag, the cursor and the system pointer change together here and in eraserOff(). Changing
// one alone could leave the user with two pointers or none.
void Custom6::eraserOn(rt::Point at) {
  isEraser_ = true;
  if (cursor_) {
    cursor_->setVisible(true);
    cursor_->setPosition(at.x, at.y);
    cursor_->startDrag(true);
  }
  if (rt::Stage* stage = nowThis_.stage()) stage->setPointerVisible(false);
}

void Custom6::eraserOff() {
  isEraser_ = false;
  if (cursor_) {
    cursor_->setVisible(false);
    cursor_->setPosition(0, 0);
    cursor_->stopDrag();
  }
  if (rt::Stage* stage = nowThis_.stage()) stage->setPointerVisible(true);
}

void Custom6::goodSnd() {
  goodCh_.play(nowThis_, "sound_good", MissingLine::Attach);
}

void Custom6::_clear(Event&) {
  // Every slot empties at once, so all pieces can be shown without reading the slot frames.
  for (const auto& slot : scanClips(nowThis_, "hit")) slot->gotoAndStop(1);
  for (const auto& piece : scanClips(nowThis_, "photo")) piece->setVisible(true);
  for (const auto& ani : scanClips(nowThis_, "ani")) ani->gotoAndStop(1);
}

void Custom6::stopMusic() {
  goodCh_.stop();
}

void Custom6::exit() {
  if (cursor_) cursor_->stopDrag();
  if (auto clear = nowThis_.childByName("clearBtn"))
    clear->off(Event::kMouseDown, this, &Custom6::_clear);
  goodCh_.stop();
  for (const auto& piece : scanClips(nowThis_, "photo"))
    piece->off(Event::kMouseDown, this, &Custom6::onDrag);
  // If the page closes in mid-drag, onStopDrag will not come to tidy up, so its handler, the drag
  // and the held piece are released here.
  nowThis_.off(Event::kMouseUp, this, &Custom6::onStopDrag);
  if (nowItem_) nowItem_->stopDrag();
  nowItem_.reset();
}

}  // namespace lectern::exercises
