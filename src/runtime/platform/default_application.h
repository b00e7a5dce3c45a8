#pragma once
// Opens a local file with the application the desktop assigns to its type (the chapter PDF in
// the reader), through the desktop's opener program started with an argument vector.
#include <string>
#include <vector>

#include "runtime/platform/file_location.h"
#include "runtime/platform/program_launcher.h"

namespace lectern::rt {

// The argument vector that opens `file`: xdg-open, or gio's "open" where xdg-open is not
// installed, followed by the native path as one argument. The path is absolute, so it can never
// be taken for an option.
std::vector<std::string> defaultApplicationCommand(const FileLocation& file);

// Opens an existing regular file; a missing file or a folder fails without starting anything.
Status<LaunchError> openWithDefaultApplication(
    const FileLocation& file, ProgramLauncher& launcher = ProgramLauncher::current());

}  // namespace lectern::rt
