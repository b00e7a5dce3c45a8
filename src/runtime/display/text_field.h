#pragma once
// A box of text: static art text, dynamic text that code reads and sets, or text the user
// types (input fields: see text_editing.h for the keys and events they answer). The box is the
// field's extent: it is what bounds and hit tests see, whatever the text's length, and setting
// width or height resizes the box instead of scaling the field. Text is laid out with Pango inside
// the box, inset by kGutter, and clipped to the box.
//
// Static fields are art: like shapes they hand presses to their nearest container. Dynamic and
// input fields take presses themselves.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/display/display_object.h"
#include "runtime/graphics/text_layout.h"

namespace lectern::rt {

class TextEditing;

enum class TextFieldType : std::uint8_t { Static, Dynamic, Input };

class TextField : public DisplayObject {
 public:
  // Space between the box's edge and the text, on every side.
  static constexpr double kGutter = 2;

  explicit TextField(TextFieldType type = TextFieldType::Dynamic);
  ~TextField() override;

  TextFieldType type() const { return type_; }
  void setType(TextFieldType type);

  const std::string& text() const { return text_; }
  void setText(std::string text);

  // The box, in the field's own units (before its scale).
  double boxWidth() const { return boxWidth_; }
  double boxHeight() const { return boxHeight_; }
  void setBoxSize(double width, double height);
  // In the parent's space, as for every object, but they size the box (the scale stays).
  void setWidth(double w) override;
  void setHeight(double h) override;

  const TextStyle& style() const { return style_; }
  void setStyle(const TextStyle& style);
  double fontSize() const { return style_.size; }
  void setFontSize(double size);
  bool bold() const { return style_.bold; }
  void setBold(bool on);
  TextAlign align() const { return style_.align; }
  void setAlign(TextAlign align);
  // 0xRRGGBB.
  std::uint32_t textColor() const { return color_; }
  void setTextColor(std::uint32_t rgb);

  // Without multiline the text stays on one line; wordWrap breaks lines at the box's width.
  bool multiline() const { return multiline_; }
  void setMultiline(bool on);
  bool wordWrap() const { return wordWrap_; }
  void setWordWrap(bool on);
  bool selectable() const { return selectable_; }
  void setSelectable(bool on) { selectable_ = on; }

  // The laid-out text's size (without the gutter).
  double textWidth() const { return layout().width(); }
  double textHeight() const { return layout().height(); }
  // The layout of what is shown: the text, with an input method's composition in place while
  // one is under way. drawContent draws it at (kGutter - scrollH(), kGutter - scrollOffset()).
  const TextLayout& layout() const;
  // The layout of the text alone (line counts, carets and scrolling work on it).
  const TextLayout& textLayout() const;

  // --- Lines and scrolling, by whole lines numbered from 1 ---
  // Lines as laid out, wrapped lines included (an empty text is one line).
  int numLines() const { return textLayout().lineCount(); }
  // The line at the top of the box, the largest value it can take (1 while the whole text
  // fits) and the last line wholly shown.
  int scrollV() const;
  int maxScrollV() const;
  int bottomScrollV() const;
  // Clamped to 1 .. maxScrollV().
  void setScrollV(int line);
  // How far the text is shifted up to bring scrollV() to the top.
  double scrollOffset() const;
  // How far a field that does not wrap is shifted left to keep its caret in the box.
  double scrollH() const;

  // --- Caret and selection, as byte offsets into text() ---
  // The caret stands at one end of the selection (the end that moved last).
  int caretIndex() const { return clampedIndex(caret_); }
  int selectionBeginIndex() const;
  int selectionEndIndex() const;
  // Selects begin..end (an empty selection is a caret) with the caret at `end`; offsets are
  // clamped to the text and moved back to a character boundary. Scrolls the caret into view.
  void setSelection(int begin, int end);
  // The input method's composition shown at the caret (not yet part of text()).
  const std::string& composition() const { return composition_; }
  // Where the caret is drawn (after the composition, while there is one), in the field's own
  // space: what an input method's candidate window should stay clear of.
  Rect caretRect() const;

  // Draws what the field shows inside its box (the box's clip is the caller's): selection,
  // text with the composition underlined, and the caret while the field has the focus.
  void drawContent(cairo_t* cr, const Rgba& color) const;
  // Changes whenever what drawContent draws for the same style changes (text, caret,
  // selection, composition, scrolling, focus).
  std::uint64_t editVersion() const { return editVersion_; }

  // Input fields answer keys, text, presses and focus changes after the listeners have run.
  void dispatchEvent(Event& e) override;
  using DisplayObject::dispatchEvent;

  Box contentBox() const override;
  bool contentHit(Point local) const override;
  bool takesPointer() const override { return type_ != TextFieldType::Static; }
  bool acceptsFocus() const override { return type_ == TextFieldType::Input; }

 private:
  friend class TextEditing;
  void relayout();
  // The user's edit of bytes [begin, end): only the paragraphs it touches are laid out again.
  void replaceText(int begin, int end, std::string_view text);
  int clampedIndex(int index) const;
  void editChanged();
  void setEditable(bool on);

  TextFieldType type_;
  std::string text_;
  double boxWidth_ = 100, boxHeight_ = 100;
  TextStyle style_;
  std::uint32_t color_ = 0x000000;
  bool multiline_ = false;
  bool wordWrap_ = false;
  bool selectable_ = true;
  mutable std::unique_ptr<TextLayout> layout_;
  mutable std::unique_ptr<TextLayout> shownLayout_;  // with the composition
  int anchor_ = 0, caret_ = 0;
  int scrollV_ = 1;
  double scrollH_ = 0;
  std::string composition_;
  std::uint64_t editVersion_ = 0;
  std::unique_ptr<TextEditing> editing_;
};

}  // namespace lectern::rt
