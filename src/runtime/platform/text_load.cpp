/*
 * Reading is put off to a posted task that checks the location, reads the whole file, strips the
 * mark and hands either text or error to one handler.
 */
#include "runtime/platform/text_load.h"

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <optional>

#include "runtime/platform/file_io.h"
#include "runtime/platform/file_location.h"

namespace lectern::rt {
namespace {

Outcome<std::string, FileError> readText(const std::string& source) {
  std::optional<FileLocation> file = FileLocation::fromLocalSource(source);
  if (!file)
    return FileError{
        EINVAL, "load '" + source + "': " +
                    (hasUrlScheme(source) ? "not a local file URL" : "not an absolute location")};
  auto bytes = readWholeFile(*file);
  if (!bytes) return bytes.error();
  std::string text(bytes.value().begin(), bytes.value().end());
  // The mark is three bytes, so a file holding only the mark loads as empty text.
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  return text;
}

}  // namespace

TaskId loadText(Loop& loop, std::string_view source, Scope& owner, TextLoaded onLoaded,
                TextLoadFailed onFailed) {
  // The view is copied into a string because the task runs after this call has returned, when the
  // caller's characters may be gone.
  return loop.post(
      [source = std::string(source), onLoaded = std::move(onLoaded),
       onFailed = std::move(onFailed)] {
        auto text = readText(source);
        if (text) {
          if (onLoaded) onLoaded(text.value());
        } else if (onFailed) {
          onFailed(text.error());
        }
      },
      &owner);
}

}  // namespace lectern::rt
