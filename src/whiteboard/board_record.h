#pragma once
// The board's notes as the loop thread last left them, and the copies to keep before they
// replace the record: those found on opening, and any copy of the record that something else
// (a second copy of the program) has written since the board read it. The board brings it up to
// date after every change; reading it and saving it are safe from any thread, so that an exit which
// the loop cannot answer (a stop signal while a page is busy) still saves the notes.
#include <ctime>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "shell/record_file.h"
#include "shell/teaching_record.h"
#include "whiteboard/record_store.h"

namespace lectern::whiteboard {

class BoardRecord {
 public:
  BoardRecord(shell::RecordWriter writer, std::vector<KeepAside> keepAside,
              std::function<std::time_t()> clock, std::vector<SeenCopy> seen = {});

  void setRows(std::vector<shell::RecordRow> rows);
  void setNames(const std::vector<std::string>& names);
  void setNote(std::size_t row, std::string note);

  // Makes the copies that the next save would otherwise lose: those found on opening (once),
  // and every place that changed since it was read (or since the last save through here).
  void keepAside();
  // keepAside(), then writes the rows through the shell's writer; false when they could not be
  // written anywhere.
  bool save();

 private:
  void keepAsideLocked();
  void keepChangedLocked();

  mutable std::mutex mutex_;
  shell::RecordWriter writer_;
  std::vector<KeepAside> keepAside_;
  std::function<std::time_t()> clock_;
  std::vector<SeenCopy> seen_;
  std::vector<shell::RecordRow> rows_;
};

}  // namespace lectern::whiteboard
