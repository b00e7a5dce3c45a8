#pragma once
// What the program shows: the book, started from the shell module in the application folder.
#include <filesystem>
#include <memory>

#include "show.h"

namespace lectern::app {

// The book's show. Without a shell module in the folder (a build without the sample book) the
// demo is shown instead, and the log says so. Null, after logging why, when the shell module is
// there but cannot be started.
std::unique_ptr<Show> makeBookShow(const std::filesystem::path& applicationFolder);

}  // namespace lectern::app
