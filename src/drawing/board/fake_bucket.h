#pragma once
// fakeBucket, the colouring board (activity kind "FakeBucket"): the drawing board with its
// picture mode. The board's clip `cake` carries one pre-coloured picture per frame; a palette box
// "cBox_" + index + "_" + any + "_" + frame chooses the colour and the picture's frame, and a
// bucket press on the picture shows that frame instead of tinting it.
#include "drawing/board/draw_board.h"

namespace lectern::drawing::board {

class FakeBucket : public DrawBoard {
 public:
  explicit FakeBucket(content::ContentPage& page) : DrawBoard(page, true) {}
};

}  // namespace lectern::drawing::board
