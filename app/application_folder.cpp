/*
 * Reads the executable's path from Linux's /proc link, falls back to resolving `argv0` when that
 * fails, and returns the parent folder.
 */
#include "application_folder.h"

#include <system_error>

namespace lectern::app {

std::filesystem::path applicationFolder(const char* argv0) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) exe = fs::weakly_canonical(fs::path(argv0 ? argv0 : "."), ec);
  return exe.parent_path();
}

}  // namespace lectern::app
