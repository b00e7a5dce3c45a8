#pragma once
// The text area: the multi-line input field `textArea` that shows and edits the selected tab's
// note. Every edit by the user goes into the note at once; when an edit changes the line
// count or another note is shown, the scroll bar is shown (past 18 lines) or hidden.
#include <memory>
#include <string>

#include "runtime/display/text_field.h"
#include "runtime/module/module_clip.h"
#include "whiteboard/class_wide.h"

namespace lectern::whiteboard {

class mainTextClass : public rt::ModuleClip {
 public:
  explicit mainTextClass(const rt::ClassArgs& args);

  static ClassWide<mainTextClass> instance;

  // Sets the field's text and nothing else (the note, nowLines and the bar stay).
  void setContent(const std::string& text);
  // Shows a note with the caret at its end (the selected tab's note), and fits the bar to it.
  void showNote(const std::string& note);
  // Shows the scroll bar past 18 lines of the present text, else hides it, its thumb measured
  // and placed for where the text stands.
  void fitScrollBar();

  // The line count as remembered at the last edit.
  int nowLines() const { return _nowLines; }
  void setNowLines(int lines) { _nowLines = lines; }

  rt::TextField* textArea() const { return textArea_.get(); }

  // The lines the text area shows at a time: past them the scroll bar shows.
  static constexpr int kShownLinesOfText = 18;

 private:
  void _init();
  void _focusOut();
  void _inputEventCapture();

  std::shared_ptr<rt::TextField> textArea_;
  int _nowLines = 0;
};

}  // namespace lectern::whiteboard
