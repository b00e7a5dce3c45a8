#include "whiteboard/board_record.h"

#include "runtime/core/log.h"

namespace lectern::whiteboard {

BoardRecord::BoardRecord(shell::RecordWriter writer, std::vector<KeepAside> keepAside,
                         std::function<std::time_t()> clock)
    : writer_(std::move(writer)), keepAside_(std::move(keepAside)), clock_(std::move(clock)) {}

void BoardRecord::setRows(std::vector<shell::RecordRow> rows) {
  std::lock_guard lock(mutex_);
  rows_ = std::move(rows);
}

void BoardRecord::setNames(const std::vector<std::string>& names) {
  std::lock_guard lock(mutex_);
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
  keepAside_.clear();
}

bool BoardRecord::save() {
  std::lock_guard lock(mutex_);
  keepAsideLocked();
  return writer_ && writer_(rows_);
}

}  // namespace lectern::whiteboard
