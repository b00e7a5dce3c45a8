/*
 * Holds a text field's text, style, box, selection and scroll position, and derives its layouts on
 * demand. Setters drop the cached layouts through relayout, and the next reader builds them again;
 * user edits come through replaceText, which patches the text's layout where it can. One layout
 * covers the text alone and serves scrolling and editing, a second adds the composition for
 * display. The stored scroll position and selection may fall out of range, so the getters clamp
 * them on reading.
 */
#include "runtime/display/text_field.h"

#include <algorithm>
#include <cmath>

#include "runtime/display/text_editing.h"
#include "runtime/display/text_editing_scroll.h"

namespace lectern::rt {

TextField::TextField(TextFieldType type) : type_(type) {
  setEditable(type_ == TextFieldType::Input);
}

// Defined here, where TextEditing is a complete type, as destroying the owned editing_ requires.
TextField::~TextField() = default;

void TextField::relayout() {
  layout_.reset();
  shownLayout_.reset();
  markChanged();
}

// Needs 0 <= begin <= end <= the text's size, in bytes: replacing 1 to 3 of "hello" with "a" gives
// "halo". The caret and anchor are not adjusted; the caller sets them afterwards.
void TextField::replaceText(int begin, int end, std::string_view text) {
  text_.replace(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin), text);
  // A layout that shows replacements for invalid UTF-8 no longer matches the text's offsets.
  if (layout_ && !layout_->repaired()) {
    layout_->replace(begin, end, text);
  } else {
    layout_.reset();
  }
  shownLayout_.reset();
  markChanged();
}

void TextField::setEditable(bool on) {
  if (on && !editing_) editing_ = std::make_unique<TextEditing>(*this);
  if (!on) editing_.reset();
}

void TextField::setType(TextFieldType type) {
  if (type == type_) return;
  type_ = type;
  setEditable(type_ == TextFieldType::Input);
  markChanged();
}

void TextField::setText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  // Must come before the scroll clamp below, which would otherwise measure the old text's layout.
  relayout();
  // Code that sets the text keeps the caret and the top line where they still fit.
  anchor_ = clampedIndex(anchor_);
  caret_ = clampedIndex(caret_);
  if (scrollV_ > 1) scrollV_ = std::clamp(scrollV_, 1, maxScrollV());  // lays out only then
  editChanged();
}

void TextField::setBoxSize(double width, double height) {
  if (!std::isfinite(width) || !std::isfinite(height)) return;
  width = std::max(0.0, width);
  height = std::max(0.0, height);
  if (width == boxWidth_ && height == boxHeight_) return;
  boxWidth_ = width;
  boxHeight_ = height;
  relayout();
}

void TextField::setWidth(double w) {
  if (!std::isfinite(w) || scaleX() == 0) return;
  // The box is kept in unscaled units: a width of 200 at scale 2 makes a box 100 wide, and a
  // mirrored (negative) scale gives the same.
  setBoxSize(w / std::abs(scaleX()), boxHeight_);
}

void TextField::setHeight(double h) {
  if (!std::isfinite(h) || scaleY() == 0) return;
  setBoxSize(boxWidth_, h / std::abs(scaleY()));
}

void TextField::setStyle(const TextStyle& style) {
  if (style == style_) return;
  style_ = style;
  relayout();
}

void TextField::setFontSize(double size) {
  if (!std::isfinite(size) || size <= 0) return;
  TextStyle s = style_;
  s.size = size;
  setStyle(s);
}

void TextField::setBold(bool on) {
  TextStyle s = style_;
  s.bold = on;
  setStyle(s);
}

void TextField::setAlign(TextAlign align) {
  TextStyle s = style_;
  s.align = align;
  setStyle(s);
}

void TextField::setTextColor(std::uint32_t rgb) {
  rgb &= 0xFFFFFF;
  if (rgb == color_) return;
  color_ = rgb;
  // The color is handed over at drawing time, so the layouts stay valid and only a redraw is
  // needed.
  markChanged();
}

void TextField::setMultiline(bool on) {
  if (on == multiline_) return;
  multiline_ = on;
  relayout();
}

void TextField::setWordWrap(bool on) {
  if (on == wordWrap_) return;
  wordWrap_ = on;
  relayout();
}

const TextLayout& TextField::textLayout() const {
  if (!layout_) {
    double inner = std::max(0.0, boxWidth_ - 2 * kGutter);
    layout_ = std::make_unique<TextLayout>(text_, style_, inner, wordWrap_, multiline_);
  }
  return *layout_;
}

const TextLayout& TextField::layout() const {
  if (composition_.empty()) return textLayout();
  // This cache depends on the composition and the selection as well as the text, so code that
  // changes any of them must reset it.
  if (!shownLayout_) {
    const TextLayout& text = textLayout();
    if (text.repaired()) {
      int at = selectionBeginIndex();
      std::string shown = text_.substr(0, static_cast<std::size_t>(at)) + composition_ +
                          text_.substr(static_cast<std::size_t>(selectionEndIndex()));
      double inner = std::max(0.0, boxWidth_ - 2 * kGutter);
      shownLayout_ = std::make_unique<TextLayout>(shown, style_, inner, wordWrap_, multiline_);
    } else {
      // The text's own layout with the composition in place: the paragraphs it leaves alone
      // are shared.
      shownLayout_ = std::make_unique<TextLayout>(text);
      shownLayout_->replace(selectionBeginIndex(), selectionEndIndex(), composition_);
    }
  }
  return *shownLayout_;
}

// --- Scrolling ---

namespace {
double innerHeight(double boxHeight) {
  return std::max(0.0, boxHeight - 2 * TextField::kGutter);
}
}  // namespace

int TextField::maxScrollV() const {
  return maxScrollLine(textLayout(), innerHeight(boxHeight_));
}

int TextField::scrollV() const {
  // The stored line can be too large after the box grows: with 9 stored and a maximum of 4, this
  // returns 4 and leaves the stored value alone.
  return std::clamp(scrollV_, 1, maxScrollV());
}

int TextField::bottomScrollV() const {
  return bottomScrollLine(textLayout(), innerHeight(boxHeight_), scrollV());
}

void TextField::setScrollV(int line) {
  line = std::clamp(line, 1, maxScrollV());
  if (line == scrollV_) return;
  scrollV_ = line;
  editChanged();
}

double TextField::scrollH() const {
  if (scrollH_ <= 0 || wordWrap_) return 0;
  double inner = std::max(0.0, boxWidth_ - 2 * kGutter);
  // The extra unit leaves room for the caret after the last character: text 120 wide in an inner
  // width of 96 slides by at most 25.
  return std::clamp(scrollH_, 0.0, std::max(0.0, textLayout().width() + 1 - inner));
}

Rect TextField::caretRect() const {
  const TextLayout& shown = layout();
  // During a composition the caret stands after it, at an offset that is valid in the shown layout
  // but not in the text.
  int at = composition_.empty() ? caretIndex()
                                : selectionBeginIndex() + static_cast<int>(composition_.size());
  TextLayout::Caret c = shown.caretAt(at);
  return {kGutter + c.x - scrollH(), kGutter + c.top - scrollOffset(), 1,
          c.height > 0 ? c.height : style_.size};
}

double TextField::scrollOffset() const {
  const TextLayout& l = textLayout();
  int top = scrollV();
  // Lines count from 1 here and from 0 in the layout; a layout without lines gives no offset.
  return top <= l.lineCount() ? l.line(top - 1).top : 0;
}

// --- Caret and selection ---

int TextField::clampedIndex(int index) const {
  // The text's size itself is a valid position, after the last character. Inside a character the
  // index moves back: 2 in "aé" becomes 1.
  index = std::clamp(index, 0, static_cast<int>(text_.size()));
  // Back to the start of a UTF-8 sequence.
  while (index > 0 && index < static_cast<int>(text_.size()) &&
         (static_cast<unsigned char>(text_[static_cast<std::size_t>(index)]) & 0xC0) == 0x80)
    --index;
  return index;
}

int TextField::selectionBeginIndex() const {
  return std::min(clampedIndex(anchor_), clampedIndex(caret_));
}

int TextField::selectionEndIndex() const {
  return std::max(clampedIndex(anchor_), clampedIndex(caret_));
}

void TextField::setSelection(int begin, int end) {
  // The order is kept: a begin greater than end leaves the caret at the front of the selection.
  anchor_ = clampedIndex(begin);
  caret_ = clampedIndex(end);
  shownLayout_.reset();
  if (editing_) editing_->scrollCaretIntoView();
  editChanged();
}

void TextField::editChanged() {
  ++editVersion_;
  markChanged();
}

void TextField::dispatchEvent(Event& e) {
  DisplayObject::dispatchEvent(e);
  // editing_ is tested after the listeners have run, so one that makes the field non-input keeps
  // the event from being acted on.
  if (editing_ && e.target() == this) editing_->handle(e);
}

Box TextField::contentBox() const {
  Box box;
  if (boxWidth_ <= 0 && boxHeight_ <= 0) return box;
  box.add({0, 0});
  box.add({boxWidth_, boxHeight_});
  return box;
}

bool TextField::contentHit(Point local) const {
  Box box = contentBox();
  return !box.empty() && box.contains(local);
}

}  // namespace lectern::rt
