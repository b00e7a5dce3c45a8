#pragma once
// What the whiteboard needs of the shell: the book code that names the teaching record, where
// the record lies, the record's writer (and one for another thread), and the page change that
// leaves the board. The shell is the parent of the module holder that loaded the board; a board
// shown by itself has none.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shell/record_file.h"
#include "shell/teaching_record.h"

namespace lectern::rt {
class DisplayObject;
}

namespace lectern::whiteboard {

class BoardShell {
 public:
  virtual ~BoardShell() = default;
  virtual const std::string& xmlName() const = 0;
  // Escapes the rows in place and replaces the teaching record; false when the rows could be
  // written nowhere (shell::ShellApi::saveXml).
  virtual bool saveXml(std::vector<shell::RecordRow>& rows) = 0;
  virtual shell::RecordPlaces recordPlaces() const = 0;
  virtual shell::RecordWriter recordWriter() const = 0;
  virtual void changePage(std::string_view name) = 0;
};

// The shell of a board, when the board's holder sits in one: the book's shell, or any parent
// that offers BoardShell itself (tests). Null for a board shown by itself. The result speaks
// for the shell during the handler that asked for it.
std::unique_ptr<BoardShell> boardShellOf(const rt::DisplayObject& board);

}  // namespace lectern::whiteboard
