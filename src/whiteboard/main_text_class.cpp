/*
 * Keeps the text field and the selected tab's note in step. Showing a note copies it from the tab
 * into the field, while edits and focus losses copy the field's text back to whichever tab
 * tapClass::nowTap names. The scroll bar is reached through the board, and each link is tested
 * because any of these objects may be absent.
 */
#include "whiteboard/main_text_class.h"

#include <string>

#include "runtime/core/log.h"
#include "whiteboard/scroll_class.h"
#include "whiteboard/tap_class.h"
#include "whiteboard/white_board_main.h"

namespace lectern::whiteboard {

ClassWide<mainTextClass> mainTextClass::instance;

mainTextClass::mainTextClass(const rt::ClassArgs& args) : ModuleClip(args) {
  textArea_ = childAs<rt::TextField>("textArea");
  if (!textArea_) rt::log("Error : mainTextClass needs textArea");
  _init();
}

void mainTextClass::_init() {
  instance.set(this);
  if (!textArea_) return;
  _nowLines = textArea_->numLines();
  // Set before showNote, which ends in setBarVisible(), and that measures the thumb from this
  // target.
  scrollClass::target.set(textArea_.get());
  if (tapClass* tab = tapClass::nowTap.get()) showNote(tab->textContent);
  textArea_->on(rt::Event::kFocusOut, this, &mainTextClass::_focusOut);
  textArea_->on(rt::Event::kChange, this, &mainTextClass::_inputEventCapture);
}

void mainTextClass::setContent(const std::string& text) {
  if (textArea_) textArea_->setText(text);
}

void mainTextClass::showNote(const std::string& note) {
  if (!textArea_) return;
  textArea_->setText(note);
  int end = static_cast<int>(textArea_->text().size());
  textArea_->setSelection(end, end);
  fitScrollBar();  // the caret at the end may have scrolled the text
}

// The test is strict: 18 lines hide the bar, 19 ask for it. Without a board or a bar nothing
// happens.
void mainTextClass::fitScrollBar() {
  if (!textArea_) return;
  if (whiteBoardMain* board = whiteBoardMain::instance.get())
    if (scrollClass* bar = board->scrollBar())
      bar->setBarVisible(textArea_->numLines() > kShownLinesOfText);
}

void mainTextClass::_inputEventCapture() {
  // Stored before the line count is looked at, so edits within a line reach the note too.
  if (tapClass* tab = tapClass::nowTap.get()) tab->textContent = textArea_->text();
  int lines = textArea_->numLines();
  rt::log("now:" + std::to_string(_nowLines) + " num:" + std::to_string(lines));
  if (lines != _nowLines) {
    rt::log("!!!!");
    rt::log(std::to_string(lines));
    fitScrollBar();
  }
  _nowLines = lines;
}

void mainTextClass::_focusOut() {
  if (tapClass* tab = tapClass::nowTap.get()) tab->textContent = textArea_->text();
}

}  // namespace lectern::whiteboard
