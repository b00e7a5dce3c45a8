#pragma once
// A box of text: static art text, dynamic text that code reads and sets, or (later) text the
// user types. The box is the field's extent: it is what bounds and hit tests see, whatever the
// text's length, and setting width or height resizes the box instead of scaling the field.
// Text is laid out with Pango inside the box, inset by kGutter, and clipped to the box.
//
// Static fields are art: like shapes they hand presses to their nearest container. Dynamic and
// input fields take presses themselves.
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/display/display_object.h"
#include "runtime/graphics/text_layout.h"

namespace lectern::rt {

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
  // The layout the renderer draws at (kGutter, kGutter); rebuilt after a change.
  const TextLayout& layout() const;

  Box contentBox() const override;
  bool contentHit(Point local) const override;
  bool takesPointer() const override { return type_ != TextFieldType::Static; }
  bool acceptsFocus() const override { return type_ == TextFieldType::Input; }

 private:
  void relayout();

  TextFieldType type_;
  std::string text_;
  double boxWidth_ = 100, boxHeight_ = 100;
  TextStyle style_;
  std::uint32_t color_ = 0x000000;
  bool multiline_ = false;
  bool wordWrap_ = false;
  bool selectable_ = true;
  mutable std::unique_ptr<TextLayout> layout_;
};

}  // namespace lectern::rt
