/*
 * Finds the shell a board belongs to and hands it back behind the BoardShell interface.
 * boardShellOf asks shell::shellOf first, then climbs from the board to its loader and on to the
 * loader's parent. Both adapters only forward calls and hold a reference, so the shell must
 * outlive them.
 */
#include "whiteboard/board_shell.h"

#include "runtime/module/loader.h"
#include "shell/shell_api.h"

namespace lectern::whiteboard {
namespace {

class BookShell final : public BoardShell {
 public:
  explicit BookShell(shell::ShellApi& api) : api_(api) {}
  const std::string& xmlName() const override { return api_.xmlName(); }
  bool saveXml(std::vector<shell::RecordRow>& rows) override { return api_.saveXml(rows); }
  shell::RecordPlaces recordPlaces() const override { return api_.recordPlaces(); }
  shell::RecordWriter recordWriter() const override { return api_.recordWriter(); }
  void changePage(std::string_view name) override { api_.changePage(name); }

 private:
  shell::ShellApi& api_;
};

// Wraps a BoardShell that somebody else owns. Putting the parent itself into the returned
// unique_ptr would delete it when the caller drops the result.
class OtherShell final : public BoardShell {
 public:
  explicit OtherShell(BoardShell& shell) : shell_(shell) {}
  const std::string& xmlName() const override { return shell_.xmlName(); }
  bool saveXml(std::vector<shell::RecordRow>& rows) override { return shell_.saveXml(rows); }
  shell::RecordPlaces recordPlaces() const override { return shell_.recordPlaces(); }
  shell::RecordWriter recordWriter() const override { return shell_.recordWriter(); }
  void changePage(std::string_view name) override { shell_.changePage(name); }

 private:
  BoardShell& shell_;
};

}  // namespace

std::unique_ptr<BoardShell> boardShellOf(const rt::DisplayObject& board) {
  if (auto* api = shell::shellOf(board)) return std::make_unique<BookShell>(*api);
  auto* holder = dynamic_cast<rt::Loader*>(board.parent());
  // A board outside a loader, or in a loader without a parent, has no shell.
  if (!holder || !holder->parent()) return nullptr;
  if (auto* other = dynamic_cast<BoardShell*>(holder->parent()))
    return std::make_unique<OtherShell>(*other);
  return nullptr;
}

}  // namespace lectern::whiteboard
