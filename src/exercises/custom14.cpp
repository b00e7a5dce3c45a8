/*
 * Matches dragged pictures to slots and lets an eraser mode undo the matches. A slot's "mc"
 * property holds the name of the picture in it, or kEmpty, and is the link by which onSlotDown
 * finds the picture to bring back. A drag runs from onPhotoDown to onPageUp, which asks slotFor
 * for a taker. The mode splits the presses: pictures react only while it is off, slots only while
 * it is on.
 */
#include "exercises/custom14.h"

#include <string>

#include "content/content_page.h"
#include "content/controller_registry.h"
#include "runtime/display/event.h"
#include "runtime/display/movie_clip.h"

namespace lectern::exercises {

LECTERN_ACTIVITY_CONTROLLER("Custom14", Custom14);

using rt::Event;

namespace {
constexpr const char* kEmpty = "null";

// Relies on init having set the property: the test is for the kEmpty text alone, so any other text
// counts as a picture.
bool holdsPicture(const rt::DisplayObject& slot) {
  return slot.prop("mc").text() != kEmpty;
}
}  // namespace

void Custom14::init() {
  cursor_ = nowThis_.childByName("eraserCursor");
  if (cursor_) {
    cursor_->setVisible(false);
    // The cursor clip sits on the pointer and would otherwise take the presses meant for the
    // slots.
    letPressesThrough(*cursor_);
  }
  for (const auto& slot : scanClips(nowThis_, "hit")) {
    slot->gotoAndStop(1);
    slot->setHandCursor(true);
    slot->setProp("mc", kEmpty);
    slot->on(Event::kMouseDown, this, &Custom14::onSlotDown);
    hitAry_.push_back(slot);
  }
  for (const auto& picture : scanClips(nowThis_, "photo")) {
    picture->setHandCursor(true);
    picture->on(Event::kMouseDown, this, &Custom14::onPhotoDown);
    // Kept for goHome in onClearDown; orix_ and oriy_ serve a single drag only.
    noteHome(*picture);
  }
  if (auto b = nowThis_.childByName("eraserBtn"))
    b->on(Event::kMouseDown, this, &Custom14::onEraserDown);
  if (auto b = nowThis_.childByName("clearBtn"))
    b->on(Event::kMouseDown, this, &Custom14::onClearDown);
  if (auto b = nowThis_.childByName("btn_mouse"))
    b->on(Event::kMouseDown, this, &Custom14::onMouseDown);
  paging_.wire(this);
}

void Custom14::onPhotoDown(Event& e) {
  // The picture the handler was attached to, whichever of its children was pressed.
  rt::DisplayObject* picture = e.currentTarget();
  // A non-zero orix_ means a drag is under way, so a second press is ignored until onPageUp clears
  // it.
  if (!picture || isEraser_ || orix_ != 0) return;
  nowItem_ = picture->self();
  orix_ = picture->x();
  oriy_ = picture->y();
  picture->startDrag(false);
  raiseToTop(nowThis_, *picture);
  nowThis_.on(Event::kMouseUp, this, &Custom14::onPageUp);
}

rt::MovieClip* Custom14::slotFor(const rt::DisplayObject& picture) {
  // Positions count from 0: photo12 has slot digit 1 at 5 and picture digit 2 at 6, and hit1 has
  // its digit at 3.
  const std::string digit = charAt(picture.name(), 5);
  for (auto it = hitAry_.rbegin(); it != hitAry_.rend(); ++it) {
    rt::MovieClip& slot = **it;
    // Each failed test moves on to the next slot, so an overlapping slot does not block the
    // matching one.
    if (holdsPicture(slot)) continue;
    if (!originInBox(picture, slot, nowThis_)) continue;
    if (charAt(slot.name(), 3) != digit) continue;
    return &slot;
  }
  return nullptr;
}

void Custom14::onPageUp(Event&) {
  std::shared_ptr<rt::DisplayObject> picture = std::move(nowItem_);
  nowItem_.reset();
  if (picture) picture->stopDrag();
  nowThis_.off(Event::kMouseUp, this, &Custom14::onPageUp);
  if (!picture) return;
  const char* sound = "sound_wrong";
  // The search needs the drop position, so it comes before setPosition sends the picture home.
  if (rt::MovieClip* slot = slotFor(*picture)) {
    slot->setProp("mc", picture->name());
    slot->gotoAndStop(charAt(picture->name(), 6) == "2" ? 3 : 2);
    picture->setVisible(false);
    sound = "sound_right";
  }
  playLibrarySound(nowThis_, sound, MissingLine::Playback);
  picture->setPosition(orix_, oriy_);
  orix_ = oriy_ = 0;
}

void Custom14::onSlotDown(Event& e) {
  if (!isEraser_) return;
  auto* slot = dynamic_cast<rt::MovieClip*>(e.currentTarget());
  if (!slot) return;
  slot->gotoAndStop(1);
  // The name must be read before the property is overwritten below. The picture went home at its
  // drop, so it reappears there.
  if (auto picture = nowThis_.childByName(slot->prop("mc").text())) picture->setVisible(true);
  slot->setProp("mc", kEmpty);
}

void Custom14::onClearDown(Event&) {
  for (const auto& slot : scanClips(nowThis_, "hit")) {
    slot->gotoAndStop(1);
    slot->setProp("mc", kEmpty);
  }
  for (const auto& picture : scanClips(nowThis_, "photo")) {
    picture->setVisible(true);
    goHome(*picture);
  }
}

void Custom14::onEraserDown(Event&) {
  if (isEraser_) return;
  if (cursor_) {
    cursor_->setVisible(true);
    cursor_->startDrag(true);
  }
  isEraser_ = true;
}

void Custom14::onMouseDown(Event&) {
  if (cursor_) {
    cursor_->stopDrag();
    cursor_->setX(0);
    cursor_->setVisible(false);
  }
  isEraser_ = false;
}

void Custom14::exit() {
  if (cursor_) cursor_->stopDrag();
  // The page may close in mid-drag, so the drag and its release handler are ended here.
  if (nowItem_) nowItem_->stopDrag();
  nowItem_.reset();
  nowThis_.off(Event::kMouseUp, this, &Custom14::onPageUp);
  for (const auto& slot : scanClips(nowThis_, "hit"))
    slot->off(Event::kMouseDown, this, &Custom14::onSlotDown);
  for (const auto& picture : scanClips(nowThis_, "photo"))
    picture->off(Event::kMouseDown, this, &Custom14::onPhotoDown);
  paging_.unwire(this);
  if (auto b = nowThis_.childByName("eraserBtn"))
    b->off(Event::kMouseDown, this, &Custom14::onEraserDown);
  if (auto b = nowThis_.childByName("clearBtn"))
    b->off(Event::kMouseDown, this, &Custom14::onClearDown);
  if (auto b = nowThis_.childByName("btn_mouse"))
    b->off(Event::kMouseDown, this, &Custom14::onMouseDown);
}

}  // namespace lectern::exercises
