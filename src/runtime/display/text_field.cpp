#include "runtime/display/text_field.h"

#include <algorithm>
#include <cmath>

namespace lectern::rt {

TextField::TextField(TextFieldType type) : type_(type) {}

TextField::~TextField() = default;

void TextField::relayout() {
  layout_.reset();
  markChanged();
}

void TextField::setType(TextFieldType type) {
  if (type == type_) return;
  type_ = type;
  markChanged();
}

void TextField::setText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  relayout();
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

const TextLayout& TextField::layout() const {
  if (!layout_) {
    double inner = std::max(0.0, boxWidth_ - 2 * kGutter);
    layout_ = std::make_unique<TextLayout>(text_, style_, inner, wordWrap_, multiline_);
  }
  return *layout_;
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
