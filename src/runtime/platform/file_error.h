#pragma once
// What a failed file service reports: the errno-style code (0 when there is none) and a message
// that names the file, ready for the debug log.
#include <string>

namespace lectern::rt {

struct FileError {
  int code = 0;
  std::string message;
};

// Builds "what 'path': strerror(code)".
FileError fileError(std::string_view what, std::string_view path, int code);

}  // namespace lectern::rt
