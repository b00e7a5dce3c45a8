/*
 * Lets the child choose a bucket or an eraser and then colour or clear pictures by pressing them.
 * Choosing a tool records it in nowStatus_, makes its cursor follow the pointer and puts a press
 * listener on the page itself. Later presses on pictures reach that listener, which reads
 * nowStatus_ to pick the frame. Until a tool is chosen the pictures do not react.
 */
#include "exercises/op_activity.h"

#include "content/content_page.h"
#include "content/controller_registry.h"
#include "exercises/exercise_kit.h"
#include "runtime/display/event.h"
#include "runtime/display/movie_clip.h"

namespace lectern::exercises {

LECTERN_ACTIVITY_CONTROLLER("OpActivity", OpActivity);

using rt::Event;

void OpActivity::init() {
  for (int n = 1; n <= 4; ++n) {
    if (auto picture = nowThis_.childAs<rt::MovieClip>("click" + std::to_string(n))) {
      picture->gotoAndStop(1);
      // Makes the picture itself the event's target; otherwise a press could report an inner
      // child, and onBtnDown would reject it by type or name.
      picture->setMouseChildren(false);
    }
  }
  read1_ = nowThis_.childByName("mc_read1");
  read2_ = nowThis_.childByName("mc_read2");
  for (const auto& read : {read1_, read2_}) {
    if (!read) continue;
    read->setHandCursor(true);
    read->on(Event::kMouseDown, this, &OpActivity::onSoundDown);
  }
  bucketBtn_ = nowThis_.childByName("bucketBtn");
  eraserBtn_ = nowThis_.childByName("eraserBtn");
  for (const auto& button : {bucketBtn_, eraserBtn_})
    if (button) button->on(Event::kMouseDown, this, &OpActivity::onItemDown);
  bucket_ = nowThis_.childByName("mc_bucket");
  eraser_ = nowThis_.childByName("mc_eraser");
  for (const auto& cursor : {bucket_, eraser_}) {
    if (!cursor) continue;
    cursor->setVisible(false);
    // The dragged cursor lies under the pointer and would otherwise take the presses meant for the
    // pictures.
    letPressesThrough(*cursor);
  }
}

void OpActivity::onItemDown(Event& e) {
  rt::DisplayObject* button = e.currentTarget();
  if (!button) return;
  const bool bucket = button == bucketBtn_.get();
  nowStatus_ = bucket ? "bucket" : "eraser";
  const auto& shown = bucket ? bucket_ : eraser_;
  const auto& hidden = bucket ? eraser_ : bucket_;
  if (shown) {
    // The event carries stage coordinates, while the cursor is placed in the page's own.
    const rt::Point at = nowThis_.globalToLocal({e.stageX, e.stageY});
    shown->setPosition(at.x, at.y);
    shown->setVisible(true);
  }
  if (hidden) hidden->setVisible(false);
  if (shown) shown->startDrag(true);
  // One listener on the page serves all the pictures.
  nowThis_.on(Event::kMouseDown, this, &OpActivity::onBtnDown);
}

void OpActivity::onBtnDown(Event& e) {
  // The target is the object pressed; currentTarget would be the page. Presses elsewhere, such as
  // on the tool buttons, are dropped by the name test below.
  auto* picture = dynamic_cast<rt::MovieClip*>(e.target());
  if (!picture || !picture->name().starts_with("click")) return;
  picture->gotoAndStop(nowStatus_ == "bucket" ? 2 : 1);
}

void OpActivity::onSoundDown(Event& e) {
  rt::DisplayObject* read = e.currentTarget();
  if (!read) return;
  playLibrarySound(nowThis_, read == read1_.get() ? "sound_3" : "sound_4", MissingLine::Attach);
}

void OpActivity::exit() {
  for (const auto& read : {read1_, read2_})
    if (read) read->off(Event::kMouseDown, this, &OpActivity::onSoundDown);
  for (const auto& button : {bucketBtn_, eraserBtn_})
    if (button) button->off(Event::kMouseDown, this, &OpActivity::onItemDown);
  // Taken off even when no tool was chosen and it was never added.
  nowThis_.off(Event::kMouseDown, this, &OpActivity::onBtnDown);
  for (const auto& cursor : {bucket_, eraser_})
    if (cursor) cursor->stopDrag();
}

}  // namespace lectern::exercises
