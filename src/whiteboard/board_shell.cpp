#include "whiteboard/board_shell.h"

#include "runtime/module/loader.h"

namespace lectern::whiteboard {
namespace {

BoardShellFinder& finder() {
  static BoardShellFinder f;
  return f;
}

}  // namespace

void setBoardShellFinder(BoardShellFinder f) {
  finder() = std::move(f);
}

BoardShell* boardShellOf(const rt::DisplayObject& board) {
  auto* holder = dynamic_cast<rt::Loader*>(board.parent());
  if (!holder || !holder->parent()) return nullptr;
  if (finder()) return finder()(*holder->parent());
  return dynamic_cast<BoardShell*>(holder->parent());
}

}  // namespace lectern::whiteboard
