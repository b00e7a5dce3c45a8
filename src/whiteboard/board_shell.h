#pragma once
// What the whiteboard needs of the shell: the book code that names the teaching record, the
// record's writer, and the page change that leaves the board. The shell is the parent of the
// module holder that loaded the board; a board shown by itself has none.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/teaching_record.h"

namespace lectern::rt {
class DisplayObject;
}

namespace lectern::whiteboard {

class BoardShell {
 public:
  virtual ~BoardShell() = default;
  virtual const std::string& xmlName() const = 0;
  // Escapes the rows in place and replaces the teaching record.
  virtual void saveXml(std::vector<shell::RecordRow>& rows) = 0;
  virtual void changePage(std::string_view name) = 0;
};

// The shell of a board: the parent of its module holder, when that parent is a shell; null for
// a board that was not loaded into one.
BoardShell* boardShellOf(const rt::DisplayObject& board);

// How the shell is found (the shell's own interface adapts to BoardShell here); the default
// takes the holder's parent when it implements BoardShell. Null restores the default.
using BoardShellFinder = std::function<BoardShell*(const rt::DisplayObject& holderParent)>;
void setBoardShellFinder(BoardShellFinder finder);

}  // namespace lectern::whiteboard
