#pragma once
// The whiteboard's side of the teaching record: where the file lies, reading it back into rows
// when the board opens, and keeping an unreadable one aside before a save replaces it (a
// record that cannot be read would otherwise be lost for good at the next close).
#include <ctime>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "shell/teaching_record.h"

namespace lectern::whiteboard {

// The user's documents folder, or the one a test put in its place.
std::filesystem::path recordFolder();
void overrideRecordFolder(std::optional<std::filesystem::path> folder);
// xmlName + ".xml" in the record folder.
std::filesystem::path recordFileFor(std::string_view xmlName);

struct RecordRead {
  bool exists = false;
  // The file exists and holds something, but it could not be read or is no record.
  bool unreadable = false;
  std::vector<shell::RecordRow> rows;
};
RecordRead readRecord(const std::filesystem::path& file);

// Copies the file to "<file>.unreadable-<UTC time>" beside it (another number is added when
// that name is taken), or moves it there when it cannot be read, and returns the new path;
// nullopt when it could be neither copied nor moved.
std::optional<std::filesystem::path> keepUnreadableRecord(const std::filesystem::path& file,
                                                          std::time_t now);

}  // namespace lectern::whiteboard
