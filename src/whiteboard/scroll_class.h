#pragma once
// The text area's scroll bar: the thumb `sb_btn` (body `bg`, grip mark `decal`) on a 400-unit
// track from y 22, and the line buttons `sb_up` and `sb_down`. The thumb is measured each time
// the bar is shown or hidden, moves with the line buttons, and scrolls the text while dragged.
// Scrolling that the field does by itself while it is edited (keeping its caret in view) leaves
// the thumb alone; the text area has it placed anew whenever it shows another note.
#include <memory>

#include "runtime/display/movie_clip.h"
#include "runtime/display/text_field.h"
#include "runtime/module/module_clip.h"
#include "whiteboard/class_wide.h"
#include "whiteboard/scroll_geometry.h"

namespace lectern::whiteboard {

class scrollClass : public rt::ModuleClip {
 public:
  explicit scrollClass(const rt::ClassArgs& args);

  // The field that the bar scrolls (set by the text area's start-up).
  static ClassWide<rt::TextField> target;

  // Measures the thumb for the target's line count, places it, then shows or hides the bar;
  // with fewer than 18 lines the bar is hidden whatever was asked.
  void setBarVisible(bool show);
  // One line up or down, within 1 .. the last scroll position; then the thumb follows.
  void _moveTextUp();
  void _moveTextDown();

  double thumbLength() const { return thumbLength_; }
  rt::MovieClip* thumb() const { return sbBtn_.get(); }

 private:
  void _btnOver();
  void _btnOut();
  void _btnDown();
  void _btnUp();
  void _moveText();
  void checkBtnPos();

  std::shared_ptr<rt::MovieClip> sbBtn_;
  std::shared_ptr<rt::MovieClip> bg_;
  std::shared_ptr<rt::MovieClip> decal_;
  double thumbLength_ = kTrackLength;
};

}  // namespace lectern::whiteboard
