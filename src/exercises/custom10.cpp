/*
 * Judges pairs of items picked by two presses and joins the right ones with a line clip. init
 * settles the layout first, as items and lineNames build their names from threeColumns_ and rows_.
 * showAns keeps the first pick in nowItem_, judges at the second and hands the outcome to
 * playFeedback, which takes the item handlers off; onAniEnd puts them back when the animation
 * reaches its last frame.
 */
#include "exercises/custom10.h"

#include "content/content_page.h"
#include "content/controller_registry.h"
#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/stage.h"

namespace lectern::exercises {

LECTERN_ACTIVITY_CONTROLLER("Custom10", Custom10);

using rt::Event;

namespace {
// These values double as the frame numbers of ansAni_ that playFeedback jumps to.
constexpr int kRight = 1, kWrong = 2;
}

// Looks the items up by name from the highest row down: a3, b3, a2, b2, a1, b1 with two columns.
// Names without a clip are skipped, so callers never meet a null.
std::vector<std::shared_ptr<rt::MovieClip>> Custom10::items() const {
  std::vector<std::shared_ptr<rt::MovieClip>> found;
  const std::string columns = threeColumns_ ? "abc" : "ab";
  for (int row = rows_; row >= 1; --row)
    for (char column : columns)
      if (auto item = nowThis_.childAs<rt::MovieClip>(std::string(1, column) + std::to_string(row)))
        found.push_back(std::move(item));
  return found;
}

// Row 2 gives line2, and with three columns also line22 for the link from b to c.
std::vector<std::string> Custom10::lineNames() const {
  std::vector<std::string> names;
  for (int row = rows_; row >= 1; --row) {
    names.push_back("line" + std::to_string(row));
    if (threeColumns_) names.push_back("line" + std::to_string(row) + std::to_string(row));
  }
  return names;
}

void Custom10::init() {
  threeColumns_ = nowThis_.childByName("c1") != nullptr;
  rows_ = threeColumns_ ? 4 : 3;
  for (const auto& line : lineNames())
    if (auto clip = nowThis_.childByName(line)) clip->setVisible(false);
  for (const auto& item : items()) {
    // Frame 2 is the unpicked look; showAns puts a picked item on frame 1.
    item->gotoAndStop(2);
    item->setMouseChildren(false);
    if (!threeColumns_) item->setHandCursor(true);
  }
  addEvt();
  if (!threeColumns_) paging_.wire(this);
  clearBtn_ = nowThis_.childByName("clearBtn");
  if (clearBtn_) clearBtn_->on(Event::kMouseDown, this, &Custom10::_clear);
  mouseBtn_ = nowThis_.childByName("btn_mouse");
  if (mouseBtn_) mouseBtn_->on(Event::kMouseDown, this, &Custom10::changeMouse);
  cursor_ = nowThis_.childByName("mouseCursor");
  if (cursor_) {
    // The cursor clip rides on the pointer, so it would otherwise take the presses meant for the
    // items.
    letPressesThrough(*cursor_);
    cursor_->setVisible(false);
  }
  ansAni_ = nowThis_.childAs<rt::MovieClip>("ansAni");
  if (ansAni_) ansAni_->setVisible(false);
}

void Custom10::addEvt() {
  for (const auto& item : items()) item->on(Event::kMouseDown, this, &Custom10::showAns);
}

void Custom10::removeEvt() {
  for (const auto& item : items()) item->off(Event::kMouseDown, this, &Custom10::showAns);
}

void Custom10::changeMouse(Event& e) {
  rt::Stage* stage = nowThis_.stage();
  if (!isMouse_) {
    isMouse_ = true;
    if (cursor_) {
      cursor_->setVisible(true);
      // The event gives stage coordinates while the clip is placed in the page's own, so they are
      // converted to start it at the pointer.
      const rt::Point at = nowThis_.globalToLocal({e.stageX, e.stageY});
      cursor_->setPosition(at.x, at.y);
      cursor_->startDrag(true);
    }
    if (stage) stage->setPointerVisible(false);
    return;
  }
  isMouse_ = false;
  if (cursor_) {
    cursor_->setVisible(false);
    cursor_->stopDrag();
    cursor_->setPosition(0, 0);
  }
  if (stage) stage->setPointerVisible(true);
}

void Custom10::showAns(Event& e) {
  if (!isMouse_) return;
  rt::DisplayObject* pressed = e.currentTarget();
  if (!pressed || pressed->name().empty()) return;
  if (!nowItem_) {
    nowItem_ = pressed->self();
    if (auto* clip = dynamic_cast<rt::MovieClip*>(pressed)) clip->gotoAndStop(1);
    return;
  }
  // The pick is released before judging, so every outcome, the early return included, leaves the
  // next press to start a new pair.
  std::shared_ptr<rt::DisplayObject> first = std::move(nowItem_);
  nowItem_.reset();
  const char p = first->name()[0], q = pressed->name()[0];
  const std::string rowP = first->name().substr(1), rowQ = pressed->name().substr(1);
  std::string line;
  int result = 0;
  // Example: a2 with b2 gives line2 and c2 with b2 gives line22, in either order; a2 with b3 or
  // with c2 is wrong. Two from one column, or one item twice, leave result at 0 and play nothing.
  if (p != q) {
    const bool ab = (p == 'a' && q == 'b') || (p == 'b' && q == 'a');
    const bool bc = threeColumns_ && ((p == 'b' && q == 'c') || (p == 'c' && q == 'b'));
    if ((ab || bc) && rowP == rowQ) {
      result = kRight;
      line = ab ? "line" + rowP : "line" + rowP + rowP;
    } else {
      result = kWrong;
    }
  }
  if (auto* clip = dynamic_cast<rt::MovieClip*>(first.get())) clip->gotoAndStop(2);
  rt::log("! ! !");
  if (result == kWrong) {
    playFeedback(kWrong);
  } else if (result == kRight) {
    auto lineClip = nowThis_.childByName(line);
    // A pair joined before ends here, ahead of playFeedback, so the item handlers stay on.
    if (lineClip && lineClip->visible()) return;
    playFeedback(kRight);
    if (lineClip) lineClip->setVisible(true);
  }
}

void Custom10::playFeedback(int frame) {
  removeEvt();
  if (!ansAni_) return;
  ansAni_->gotoAndStop(frame);
  // Looked up after the jump, so that ani_ is the clip of the frame now shown.
  ani_ = ansAni_->childAs<rt::MovieClip>("ani");
  if (ani_)
    ani_->addFrameScript(
        ani_->totalFrames(), [this] { onAniEnd(); }, this);
  ansAni_->setVisible(true);
  if (ani_) ani_->gotoAndPlay(2);
}

void Custom10::onAniEnd() {
  if (ani_) ani_->stop();
  if (ansAni_) ansAni_->setVisible(false);
  addEvt();
}

void Custom10::_clear(Event&) {
  for (const auto& line : lineNames())
    if (auto clip = nowThis_.childByName(line)) clip->setVisible(false);
  for (const auto& item : items()) item->gotoAndStop(2);
  // A pick left over would pair with the first press after the clear.
  nowItem_.reset();
}

void Custom10::stopMusic() {
  stopAllSounds();
}

void Custom10::exit() {
  if (cursor_) cursor_->stopDrag();
  // Leaving with the pointer mode on would otherwise keep the system pointer hidden.
  if (rt::Stage* stage = nowThis_.stage()) stage->setPointerVisible(true);
  removeEvt();
  if (clearBtn_) clearBtn_->off(Event::kMouseDown, this, &Custom10::_clear);
  if (mouseBtn_) mouseBtn_->off(Event::kMouseDown, this, &Custom10::changeMouse);
}

}  // namespace lectern::exercises
