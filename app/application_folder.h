#pragma once
// The application folder: the folder the program is installed in (the book sits beside it).
#include <filesystem>

namespace lectern::app {

// The folder of the running executable; `argv0` is the fallback when the system cannot say.
std::filesystem::path applicationFolder(const char* argv0);

}  // namespace lectern::app
