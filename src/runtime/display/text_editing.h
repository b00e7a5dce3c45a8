#pragma once
// What an input text field does with the user's keys, text, presses and focus. The stage sends
// keys and text to the field that has the keyboard focus (a press on an input field gives it
// the focus; a press on anything else takes it away, with focusOut to the field); the field's
// listeners hear each event first, then the field acts on it:
//
//   typed or committed text    replaces the selection (line breaks only in multi-line fields)
//   composition (input method) shown at the caret, underlined, until text is committed
//   Backspace / Delete         the selection, or the character before / after the caret
//   Left / Right               one character; with Shift the selection grows
//   Up / Down                  one line, keeping the caret's x
//   Home / End                 the start / end of the line; with Ctrl of the whole text
//   Page Up / Page Down        as many lines as the box shows
//   Return (multi-line)        a line break
//   Ctrl+V                     pastes the clipboard's plain text
//   press, and move with the button down   places the caret, selects
//
// Every change the user makes to the text is followed by a change event (bubbling) on the
// field; text set by code sends none. The field scrolls to keep the caret in view.
#include <string>
#include <string_view>

#include "runtime/display/event.h"

namespace lectern::rt {

class TextField;

class TextEditing {
 public:
  explicit TextEditing(TextField& field) : field_(field) {}

  void handle(Event& e);
  // Brings the caret's line into view (by whole lines).
  void scrollCaretIntoView();

 private:
  void onKey(const Event& e);
  void onText(std::string_view text);
  void onComposition(std::string_view text);
  void onPress(const Event& e);
  void onMove(const Event& e);

  // Replaces the selection with `text` as the user's edit: caret after it, change event.
  void replaceSelection(std::string_view text);
  void eraseRange(int begin, int end);
  void moveCaret(int index, bool extend);
  int previousChar(int index) const;
  int nextChar(int index) const;
  int lineOf(int index) const;
  int indexOnLine(int line, double x) const;
  int lineEnd(int line) const;
  int pageLines() const;
  int indexAtLocal(double x, double y) const;
  std::string cleaned(std::string_view text) const;
  void changed();

  TextField& field_;
  bool selecting_ = false;  // a press on the field is being dragged
  double goalX_ = -1;       // the x that Up and Down keep (-1: the caret's own)
};

}  // namespace lectern::rt
