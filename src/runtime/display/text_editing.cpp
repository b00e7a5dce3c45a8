/*
 * Turns the events that reach an input field into edits, caret moves and scrolling.
 * TextField::dispatchEvent passes events to handle, which picks the method for each type; text
 * edits end in replaceSelection and plain caret moves in moveCaret, and both bring the caret into
 * view. Text, caret, anchor, composition and scroll position live in the field, while this class
 * keeps the drag flag and the x that vertical moves aim for. Positions are byte offsets into UTF-8
 * text.
 */
#include "runtime/display/text_editing.h"

#include <algorithm>

#include "runtime/display/stage.h"
#include "runtime/display/text_editing_scroll.h"
#include "runtime/display/text_field.h"
#include "runtime/display/text_input_clipboard.h"
#include "runtime/display/text_input_keys.h"

namespace lectern::rt {
namespace {

bool isContinuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

double innerHeight(const TextField& f) {
  return std::max(0.0, f.boxHeight() - 2 * TextField::kGutter);
}

}  // namespace

void TextEditing::handle(Event& e) {
  const std::string& type = e.type();
  if (type == Event::kKeyDown) {
    onKey(e);
  } else if (type == Event::kTextInput) {
    onText(e.text);
  } else if (type == Event::kTextComposition) {
    onComposition(e.text);
  } else if (type == Event::kMouseDown) {
    onPress(e);
  } else if (type == Event::kMouseMove) {
    onMove(e);
  } else if (type == Event::kMouseUp) {
    selecting_ = false;
  } else if (type == Event::kFocusIn) {
    field_.editChanged();  // the caret shows
  } else if (type == Event::kFocusOut) {
    selecting_ = false;
    // An unfinished composition is dropped, not committed; it was never part of the text, so no
    // change event follows.
    if (!field_.composition_.empty()) onComposition("");
    field_.editChanged();
  }
}

// --- Positions ---

int TextEditing::previousChar(int index) const {
  const std::string& t = field_.text_;
  if (index <= 0) return 0;
  // Steps back one byte, then over UTF-8 continuation bytes to the lead byte: in "aé" (3 bytes)
  // index 3 goes to 2, then 1.
  --index;
  while (index > 0 && isContinuation(t[static_cast<std::size_t>(index)])) --index;
  return index;
}

int TextEditing::nextChar(int index) const {
  const std::string& t = field_.text_;
  int size = static_cast<int>(t.size());
  if (index >= size) return size;
  ++index;
  while (index < size && isContinuation(t[static_cast<std::size_t>(index)])) ++index;
  return index;
}

int TextEditing::lineOf(int index) const {
  return field_.textLayout().lineOfIndex(index);
}

// The last caret position that still counts as this line. If one-byte characters fill bytes 0 to 5
// and the next line starts at byte 6, the answer is 5, because 6 belongs to the next line.
int TextEditing::lineEnd(int line) const {
  const TextLayout& l = field_.textLayout();
  const auto& info = l.line(line);
  int end = info.startByte + info.byteLength;
  // A wrapped line ends where the next begins; the caret stays on this line before the last
  // character.
  if (line + 1 < l.lineCount() && l.line(line + 1).startByte == end && end > info.startByte)
    end = previousChar(end);
  return end;
}

int TextEditing::indexOnLine(int line, double x) const {
  const TextLayout& l = field_.textLayout();
  const auto& info = l.line(line);
  // Probing at half the line's height avoids its edges; the clamp then keeps an x beyond the text
  // from giving an offset on the next line.
  int index = l.indexAt(x, info.top + info.height / 2);
  return std::clamp(index, info.startByte, lineEnd(line));
}

int TextEditing::indexAtLocal(double x, double y) const {
  return field_.textLayout().indexAt(x - TextField::kGutter + field_.scrollH(),
                                     y - TextField::kGutter + field_.scrollOffset());
}

int TextEditing::pageLines() const {
  return std::max(1, field_.bottomScrollV() - field_.scrollV() + 1);
}

// --- Changes ---

void TextEditing::scrollCaretIntoView() {
  int line = lineOf(field_.caretIndex()) + 1;
  int top = topLineShowing(field_.textLayout(), innerHeight(field_), field_.scrollV(), line);
  field_.scrollV_ = top;
  if (field_.wordWrap()) return;
  // A field that does not wrap slides sideways until the caret is inside the box.
  double inner = std::max(0.0, field_.boxWidth() - 2 * TextField::kGutter);
  double x = field_.textLayout().caretAt(field_.caretIndex()).x;
  double h = field_.scrollH();
  // Slides by the least needed and leaves one unit for the caret's width: with an inner width of
  // 96, the caret at x 120 and h at 0, h becomes 120 - 96 + 1 = 25.
  if (x - h > inner - 1) h = x - inner + 1;
  if (x < h) h = x;
  field_.scrollH_ = std::max(0.0, h);
}

void TextEditing::moveCaret(int index, bool extend) {
  field_.caret_ = field_.clampedIndex(index);
  // Without extend the anchor follows the caret, which collapses the selection; with it the anchor
  // stays as the fixed end.
  if (!extend) field_.anchor_ = field_.caret_;
  // The shown layout puts the composition in place of the selection, so moving the selection makes
  // it stale.
  field_.shownLayout_.reset();
  scrollCaretIntoView();
  field_.editChanged();
}

void TextEditing::changed() {
  Event change(Event::kChange, true);
  field_.dispatchEvent(change);
}

void TextEditing::replaceSelection(std::string_view text) {
  int begin = field_.selectionBeginIndex();
  int end = field_.selectionEndIndex();
  // Input that cleaned reduced to nothing, with no selection to remove, is no edit and sends no
  // event.
  if (text.empty() && begin == end) return;
  field_.replaceText(begin, end, text);
  field_.anchor_ = field_.caret_ = begin + static_cast<int>(text.size());
  scrollCaretIntoView();
  field_.editChanged();
  // Sent last, so that listeners find the text, caret and scroll position already updated.
  changed();
}

void TextEditing::eraseRange(int begin, int end) {
  field_.anchor_ = begin;
  field_.caret_ = end;
  replaceSelection({});
}

std::string TextEditing::cleaned(std::string_view text) const {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r') {
      if (i + 1 < text.size() && text[i + 1] == '\n') continue;  // CR LF is one break
      c = '\n';
    }
    if (c == '\n') {
      if (field_.multiline()) out += '\n';
      continue;
    }
    // The cast matters where char is signed: the bytes of non-ASCII characters would be negative
    // and be dropped as control characters.
    if (static_cast<unsigned char>(c) < 0x20 && c != '\t') continue;
    out += c;
  }
  return out;
}

// --- Input ---

void TextEditing::onText(std::string_view text) {
  // The composition was only displayed, so it is cleared first and the committed text then
  // replaces the selection it was covering.
  if (!field_.composition_.empty()) {
    field_.composition_.clear();
    field_.shownLayout_.reset();
    field_.editChanged();
  }
  goalX_ = -1;
  replaceSelection(cleaned(text));
}

void TextEditing::onComposition(std::string_view text) {
  std::string now = cleaned(text);
  if (now == field_.composition_) return;
  field_.composition_ = std::move(now);
  field_.shownLayout_.reset();
  field_.markChanged();
  field_.editChanged();
}

void TextEditing::onKey(const Event& e) {
  // While an input method composes, the keys are its own.
  if (!field_.composition_.empty()) return;
  int caret = field_.caretIndex();
  int begin = field_.selectionBeginIndex();
  int end = field_.selectionEndIndex();
  bool shift = e.shiftKey;
  int key = e.keyCode;
  if (key != keys::kUp && key != keys::kDown && key != keys::kPageUp && key != keys::kPageDown)
    goalX_ = -1;

  auto verticalTo = [&](int lines) {
    const TextLayout& l = field_.textLayout();
    if (goalX_ < 0) goalX_ = l.caretAt(caret).x;
    int line = lineOf(caret) + lines;
    if (line < 0) {
      moveCaret(0, shift);
    } else if (line >= l.lineCount()) {
      moveCaret(static_cast<int>(field_.text_.size()), shift);
    } else {
      moveCaret(indexOnLine(line, goalX_), shift);
    }
  };

  if (e.ctrlKey) {
    if (key == keys::kLetterV) {
      replaceSelection(cleaned(Clipboard::current().text()));
    } else if (key == keys::kHome) {
      moveCaret(0, shift);
    } else if (key == keys::kEnd) {
      moveCaret(static_cast<int>(field_.text_.size()), shift);
    }
    return;
  }
  if (key == keys::kBackspace) {
    if (begin != end) {
      eraseRange(begin, end);
    } else if (caret > 0) {
      eraseRange(previousChar(caret), caret);
    }
  } else if (key == keys::kDelete) {
    if (begin != end) {
      eraseRange(begin, end);
    } else if (caret < static_cast<int>(field_.text_.size())) {
      eraseRange(caret, nextChar(caret));
    }
  } else if (key == keys::kLeft) {
    // Without Shift, a selection collapses to its edge instead of stepping: with 2 to 5 selected,
    // Left gives 2 and Right gives 5.
    moveCaret(begin != end && !shift ? begin : previousChar(caret), shift);
  } else if (key == keys::kRight) {
    moveCaret(begin != end && !shift ? end : nextChar(caret), shift);
  } else if (key == keys::kUp) {
    verticalTo(-1);
  } else if (key == keys::kDown) {
    verticalTo(1);
  } else if (key == keys::kPageUp) {
    verticalTo(-pageLines());
  } else if (key == keys::kPageDown) {
    verticalTo(pageLines());
  } else if (key == keys::kHome) {
    moveCaret(field_.textLayout().line(lineOf(caret)).startByte, shift);
  } else if (key == keys::kEnd) {
    moveCaret(lineEnd(lineOf(caret)), shift);
  } else if (key == keys::kReturn || key == keys::kKeypadEnter) {
    if (field_.multiline()) replaceSelection("\n");
  }
}

void TextEditing::onPress(const Event& e) {
  if (!field_.composition_.empty()) return;
  goalX_ = -1;
  Point local = field_.globalToLocal({e.stageX, e.stageY});
  moveCaret(indexAtLocal(local.x, local.y), e.shiftKey);
  selecting_ = true;
}

void TextEditing::onMove(const Event& e) {
  if (!selecting_) return;
  // The button is up although no release was handled here, so the drag ends and the selection
  // stays as it is.
  if (!e.buttonDown) {
    selecting_ = false;
    return;
  }
  Point local = field_.globalToLocal({e.stageX, e.stageY});
  moveCaret(indexAtLocal(local.x, local.y), true);
}

}  // namespace lectern::rt
