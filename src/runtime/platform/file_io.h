#pragma once
// Whole-file read, existence test and the replacing write. Every failure comes back to the
// caller as a FileError; nothing here logs.
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "runtime/platform/file_error.h"
#include "runtime/platform/file_location.h"
#include "runtime/platform/outcome.h"

namespace lectern::rt {

using Bytes = std::vector<std::uint8_t>;

// Reads a regular file whole. An empty name, a missing file, a folder or anything that is not a
// regular file (a pipe would block) is an error; an empty file is an empty buffer. A file of more
// than `maxBytes` is refused (code EFBIG) before anything is read.
Outcome<Bytes, FileError> readWholeFile(const std::filesystem::path& path,
                                        std::uint64_t maxBytes = UINT64_MAX);
inline Outcome<Bytes, FileError> readWholeFile(const FileLocation& file) {
  return readWholeFile(file.path());
}

// True when something exists at the path (a link counts when its target does).
bool fileExists(const std::filesystem::path& path);
inline bool fileExists(const FileLocation& file) {
  return fileExists(file.path());
}

// Replaces the file with `bytes`: writes a temporary file beside it, flushes it to disk and
// renames it over the target, so that the target holds either its old bytes or the new ones,
// never a part. A new file gets the usual permissions; a replaced one keeps its mode (and
// its owner, where this process may set it). A link is
// followed: the file it names is replaced. On failure nothing is left behind and the old file is
// untouched.
//
// The temporary file is "." + name + "." + process id + "." + six random characters. A write
// that was killed midway leaves one behind; each replacing write first removes those of its own
// target that are stale: made by a process that no longer runs, or untouched for an hour (the
// process id was taken again, or the name is of the older form without one). A temporary file
// of a live write is never one of them.
Status<FileError> replaceFile(const std::filesystem::path& path, std::string_view bytes);

// Removes the file when it is there, and the stale temporary files of earlier replacing writes
// of it (a file that is no longer written would otherwise keep them for good).
void removeWithStaleTemporaries(const std::filesystem::path& path);

// Makes the folder (and its missing parents) when it does not exist, the folder itself open to
// this user only. An existing one must be a real folder (no link) of this user's, without write
// access for others, or it is refused: it may lie in a folder that everyone may write to.
Status<FileError> makePrivateFolder(const std::filesystem::path& folder);

// Whether the folder is one that makePrivateFolder would take: absent (it would be made), or a
// real folder of this user's that no one else may write to.
bool privateOrAbsentFolder(const std::filesystem::path& folder);

// For tests: while alive, replacing writes of files in `folder` fail with `code` as the system
// would report it: ENOSPC and EIO after the temporary file was made and partly written (a full
// or failing disk), any other code (EROFS, EACCES) when the temporary file is made.
class WriteFailPoint {
 public:
  WriteFailPoint(std::filesystem::path folder, int code);
  ~WriteFailPoint();
  WriteFailPoint(const WriteFailPoint&) = delete;
  WriteFailPoint& operator=(const WriteFailPoint&) = delete;

 private:
  std::filesystem::path folder_;
};

// The same for UTF-8 text, written as given, without a byte-order mark.
inline Status<FileError> writeTextReplacing(const FileLocation& file, std::string_view utf8) {
  return replaceFile(file.path(), utf8);
}

}  // namespace lectern::rt
