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
Status<FileError> replaceFile(const std::filesystem::path& path, std::string_view bytes);

// The same for UTF-8 text, written as given, without a byte-order mark.
inline Status<FileError> writeTextReplacing(const FileLocation& file, std::string_view utf8) {
  return replaceFile(file.path(), utf8);
}

}  // namespace lectern::rt
