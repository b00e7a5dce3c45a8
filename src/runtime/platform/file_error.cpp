/*
 * Builds a FileError from a code passed by value, so allocations here cannot alter it through
 * errno.
 */
#include "runtime/platform/file_error.h"

#include <cstring>

namespace lectern::rt {

FileError fileError(std::string_view what, std::string_view path, int code) {
  std::string message(what);
  message += " '";
  message += path;
  message += "': ";
  message += std::strerror(code);
  return FileError{code, std::move(message)};
}

}  // namespace lectern::rt
