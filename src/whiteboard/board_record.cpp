/*
 * Keeps the latest rows behind one mutex and copies aside what a save would overwrite. The setters
 * replace or patch the rows, and save() runs keepAsideLocked() before it calls the writer, since
 * afterwards the old content may be gone. The two Locked methods expect the mutex to be held
 * already; it is not recursive, so they must not call the public methods.
 */
#include "whiteboard/board_record.h"

#include "runtime/core/log.h"

namespace lectern::whiteboard {

BoardRecord::BoardRecord(shell::RecordWriter writer, std::vector<KeepAside> keepAside,
                         std::function<std::time_t()> clock, std::vector<SeenCopy> seen)
    : writer_(std::move(writer)),
      keepAside_(std::move(keepAside)),
      clock_(std::move(clock)),
      seen_(std::move(seen)) {}

void BoardRecord::setRows(std::vector<shell::RecordRow> rows) {
  std::lock_guard lock(mutex_);
  rows_ = std::move(rows);
}

void BoardRecord::setNames(const std::vector<std::string>& names) {
  std::lock_guard lock(mutex_);
  // Names go to rows by position: with three names and two rows the third name is dropped, and
  // rows past the last name keep theirs.
  for (std::size_t i = 0; i < names.size() && i < rows_.size(); ++i) rows_[i].name = names[i];
}

void BoardRecord::setNote(std::size_t row, std::string note) {
  std::lock_guard lock(mutex_);
  if (row < rows_.size()) rows_[row].text = std::move(note);
}

void BoardRecord::keepAside() {
  std::lock_guard lock(mutex_);
  keepAsideLocked();
}

void BoardRecord::keepAsideLocked() {
  for (const KeepAside& aside : keepAside_) {
    if (auto copy = keepRecordCopy(aside.file, aside.why, clock_())) {
      rt::log("A copy of " + aside.file.string() + " (" + aside.why + ") was kept as " +
              copy->string());
    } else {
      rt::log("Error : no copy could be made of " + aside.file.string() + " (" + aside.why + ")");
    }
  }
  // Emptied even after a failed copy, so each file is tried once.
  keepAside_.clear();
  keepChangedLocked();
}

void BoardRecord::keepChangedLocked() {
  for (SeenCopy& seen : seen_) {
    OnDisk now = onDisk(seen.file);
    // Size and content hash decide, not the file time, so rewriting the same bytes is no change.
    if (now == seen.state) continue;
    if (now.exists) {
      if (auto copy = keepRecordCopy(seen.file, "changed", clock_())) {
        rt::log("The teaching record " + seen.file.string() +
                " was changed by another program (another copy of this one?) after the "
                "whiteboard read it; what it holds now is kept as " +
                copy->string());
      } else {
        rt::log("Error : " + seen.file.string() +
                " was changed after the whiteboard read it, and no copy could be made of it");
      }
    }
    // Read again because keepRecordCopy may have moved the file away; with the old state the next
    // call would treat the same change as new.
    seen.state = onDisk(seen.file);
  }
}

bool BoardRecord::save() {
  std::lock_guard lock(mutex_);
  keepAsideLocked();
  const bool saved = writer_ && writer_(rows_);
  // What this save wrote (and removed) is no other program's change.
  for (SeenCopy& seen : seen_) seen.state = onDisk(seen.file);
  return saved;
}

}  // namespace lectern::whiteboard
