#pragma once
// Which children of an answer-and-draw page are its drawings: strokes ("dmc") and placed
// objects ("immage" + time). The eraser rectangle's leading "1" keeps it out of every scan.
#include <string>
#include <string_view>

#include "runtime/core/format.h"

namespace lectern::answer_draw {

inline bool isDrawnObject(std::string_view name) {
  return name == "dmc" || name.starts_with("immage");
}

// Sticker buttons are named "photo" + the two characters of their symbol "sticker" + ...
inline bool isStickerButton(std::string_view name) {
  return name.starts_with("photo");
}

// Two characters (code points), fewer where the name is shorter.
inline std::string stickerSuffix(std::string_view buttonName) {
  return rt::substrChars(buttonName, 5, 2);
}

}  // namespace lectern::answer_draw
