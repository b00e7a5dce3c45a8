#pragma once
// The sockets this process holds: the targets of its descriptors' links ("socket:[inode]"), so
// that a test can tell that reading a file opened none.
#include <filesystem>
#include <set>
#include <string>
#include <system_error>

namespace lectern::rt::testing {

inline std::set<std::string> heldSockets() {
  std::set<std::string> sockets;
  std::error_code ec;
  for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
    auto target = std::filesystem::read_symlink(fd.path(), ec).string();
    if (!ec && target.rfind("socket:", 0) == 0) sockets.insert(target);
  }
  return sockets;
}

}  // namespace lectern::rt::testing
