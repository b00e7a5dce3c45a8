#pragma once
// The teaching record on disk: xmlName + ".xml" in the user's documents folder, replaced as a
// whole on every save so that a failed write never leaves an emptied record behind. When the
// documents folder cannot be written (read-only, full), the notes go to a spare file of the same
// name in a folder of the program's own, and the whiteboard finds them there when it next opens.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "shell/shell_platform.h"
#include "shell/teaching_record.h"

namespace lectern::shell {

std::filesystem::path recordFile(const std::filesystem::path& documentsFolder,
                                 std::string_view xmlName);

// Where the record may lie: the file in the documents folder, the spare files in the order a
// save tries them, and the files in the folders that held the record before (read, never
// written).
struct RecordPlaces {
  std::filesystem::path file;
  std::vector<std::filesystem::path> spares;
  std::vector<std::filesystem::path> earlier;
};
RecordPlaces recordPlaces(const ShellPlatform& platform, std::string_view xmlName);

// Logs "$ARY:" with the rows, escapes the rows in place (the caller's list holds the escaped
// names and texts afterwards) and replaces the record file. When that fails, the failure is
// logged and the notes go to the first spare that can be written, the log saying where (and when
// that spare does not outlast a restart); the previous record stays as it was. After a save to
// the record file the spares and the earlier files are removed: the board opened the newest
// copy and put the others aside, so the save holds what they held.
// Returns where the notes were written; nothing when nowhere could be.
std::optional<std::filesystem::path> saveTeachingRecord(std::vector<RecordRow>& rows,
                                                        const RecordPlaces& places,
                                                        ShellPlatform& platform);

// Writes the record as saveXml does. The shell hands one out that any thread may call: an exit
// that the loop cannot answer saves the notes through it.
using RecordWriter = std::function<bool(std::vector<RecordRow> rows)>;
// A writer to the places through the platform, holding both (the platform must be safe to use
// from any thread, as the system's is).
RecordWriter recordWriter(std::shared_ptr<ShellPlatform> platform, RecordPlaces places);

}  // namespace lectern::shell
