#pragma once
// The whiteboard's side of the teaching record: which copy the board opens, and the copies kept
// aside before a save replaces or removes what would otherwise be lost. The record lies in the
// documents folder; a save that cannot be written there leaves spare copies in folders of the
// program's own (shell/record_file.h). The newest readable copy is the one the board opens; the
// others, and a record that cannot be read or had to be mended, are copied aside at the next
// save, each with a line in the log.
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/record_file.h"
#include "shell/teaching_record.h"

namespace lectern::whiteboard {

// What a copy of the record held when it was read, to tell at a save whether something else (a
// second copy of the program) has changed it since.
struct OnDisk {
  bool exists = false;
  std::uintmax_t size = 0;
  std::uint64_t hash = 0;  // of the whole content
  bool operator==(const OnDisk&) const = default;
};
OnDisk onDisk(const std::filesystem::path& file);

struct SeenCopy {
  std::filesystem::path file;
  OnDisk state;
};

struct RecordRead {
  bool exists = false;
  // The file exists and holds something, but it could not be read or is no record.
  bool unreadable = false;
  std::string problem;
  // Some of its text had to be mended (shell::RecordParse::repaired).
  bool repaired = false;
  // Some name had to be cut (shell::RecordParse::namesCut).
  bool namesCut = false;
  std::vector<shell::RecordRow> rows;
  std::filesystem::file_time_type written{};
  OnDisk state;
};
RecordRead readRecord(const std::filesystem::path& file);

// A file to copy aside before the save; `why` names the copy: "<file>.<why>-<UTC time>".
struct KeepAside {
  std::filesystem::path file;
  std::string why;
  bool operator==(const KeepAside&) const = default;
};

struct RecordOpening {
  bool exists = false;  // the documents folder's record exists
  // The copy whose entries the board shows; none when no copy could be read.
  std::optional<std::filesystem::path> source;
  std::vector<shell::RecordRow> rows;
  std::vector<KeepAside> keepAside;
  // Every place read, as it was then.
  std::vector<SeenCopy> seen;
};
// Reads the record, its spares and the earlier files, and picks the copy to open. Logs what is not
// plain (a copy that cannot be read, a spare that is newer, text that had to be mended); writes
// nothing.
RecordOpening openRecord(const shell::RecordPlaces& places);

// Copies the file to "<file>.<why>-<UTC time>" beside it (another number is added when that
// name is taken), or moves it there when it cannot be read, and returns the new path; nullopt
// when it could be neither copied nor moved.
std::optional<std::filesystem::path> keepRecordCopy(const std::filesystem::path& file,
                                                    std::string_view why, std::time_t now);

}  // namespace lectern::whiteboard
