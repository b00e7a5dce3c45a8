#pragma once
// The teaching record on disk: xmlName + ".xml" in the user's documents folder, replaced as a
// whole on every save so that a failed write never leaves an emptied record behind.
#include <filesystem>
#include <string_view>
#include <vector>

#include "shell/shell_platform.h"
#include "shell/teaching_record.h"

namespace lectern::shell {

std::filesystem::path recordFile(const std::filesystem::path& documentsFolder,
                                 std::string_view xmlName);

// Logs "$ARY:" with the rows, escapes the rows in place (the caller's list holds the escaped
// names and texts afterwards) and replaces the record file. A failed write is logged and
// leaves the previous record as it was; returns whether the record was written.
bool saveTeachingRecord(std::vector<RecordRow>& rows, std::string_view xmlName,
                        ShellPlatform& platform);

// Reads the record file into `rows`; false (rows untouched) when it is missing or malformed.
bool readTeachingRecord(const std::filesystem::path& file, std::vector<RecordRow>& rows);

}  // namespace lectern::shell
