#pragma once
// What the program shows until the book's shell exists.
#include <filesystem>
#include <memory>

#include "show.h"

namespace lectern::app {

std::unique_ptr<Show> makeDemoShow(const std::filesystem::path& applicationFolder);

}  // namespace lectern::app
