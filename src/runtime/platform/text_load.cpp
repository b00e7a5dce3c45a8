#include "runtime/platform/text_load.h"

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <optional>

#include "runtime/platform/file_io.h"
#include "runtime/platform/file_location.h"

namespace lectern::rt {
namespace {

// A source that names a scheme: letters, digits, "+", "-", "." before the first ":".
bool hasScheme(std::string_view source) {
  std::size_t colon = source.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  for (char c : source.substr(0, colon))
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.'))
      return false;
  return true;
}

Outcome<std::string, FileError> readText(const std::string& source) {
  std::optional<FileLocation> file;
  if (hasScheme(source)) {
    file = FileLocation::fromUrl(source);
    if (!file) return FileError{EINVAL, "load '" + source + "': not a local file URL"};
  } else {
    std::filesystem::path path(source);
    if (!path.is_absolute())
      return FileError{EINVAL, "load '" + source + "': not an absolute location"};
    file = FileLocation(path);
  }
  auto bytes = readWholeFile(*file);
  if (!bytes) return bytes.error();
  std::string text(bytes.value().begin(), bytes.value().end());
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  return text;
}

}  // namespace

TaskId loadText(Loop& loop, std::string_view source, Scope& owner, TextLoaded onLoaded,
                TextLoadFailed onFailed) {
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
