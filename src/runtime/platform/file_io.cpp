#include "runtime/platform/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <ctime>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>

namespace lectern::rt {
namespace {

// Closes a descriptor when it goes out of scope, unless released.
class FdGuard {
 public:
  explicit FdGuard(int fd) : fd_(fd) {}
  ~FdGuard() {
    if (fd_ >= 0) ::close(fd_);
  }
  FdGuard(const FdGuard&) = delete;
  FdGuard& operator=(const FdGuard&) = delete;
  int get() const { return fd_; }
  // Closes now and reports the close's own error (a delayed write error shows up here).
  int close() {
    int rc = ::close(fd_);
    fd_ = -1;
    return rc;
  }

 private:
  int fd_;
};

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The process's umask as the kernel reports it. Setting the umask to read it back would leave
// it changed for a moment under a save running on another thread.
std::optional<mode_t> reportedUmask() {
  const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  FdGuard guard(fd);
  char buffer[4096];
  std::string status;
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    status.append(buffer, static_cast<std::size_t>(n));
  }
  const std::size_t at = status.find("\nUmask:");
  if (at == std::string::npos) return std::nullopt;
  const char* digits = status.c_str() + at + 7;
  while (*digits == ' ' || *digits == '\t') ++digits;
  unsigned mask = 0;
  const auto [end, ec] = std::from_chars(digits, status.c_str() + status.size(), mask, 8);
  if (ec != std::errc() || end == digits || mask > 0777) return std::nullopt;
  return static_cast<mode_t>(mask);
}

// Where the kernel does not report it: the umask read once while the program starts, before
// any other thread runs.
const mode_t g_startUmask = [] {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}();

mode_t newFileMode() {
  return 0666 & ~reportedUmask().value_or(g_startUmask);
}

// A temporary file untouched for this long belongs to no live write.
constexpr std::time_t kStaleSeconds = 60 * 60;

bool randomPart(std::string_view s) {
  if (s.size() != 6) return false;
  for (char c : s) {
    bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!alnum) return false;
  }
  return true;
}

// The process id in the name of one of the target's temporary files (0 for the older form
// without one), or nothing when the name is not one of ours.
std::optional<pid_t> temporaryOf(std::string_view entry, std::string_view target) {
  if (entry.size() < target.size() + 2 || entry[0] != '.' ||
      entry.substr(1, target.size()) != target || entry[target.size() + 1] != '.')
    return std::nullopt;
  std::string_view rest = entry.substr(target.size() + 2);
  if (randomPart(rest)) return 0;
  std::size_t dot = rest.find('.');
  if (dot == std::string_view::npos || dot == 0 || !randomPart(rest.substr(dot + 1)))
    return std::nullopt;
  pid_t pid = 0;
  auto [end, ec] = std::from_chars(rest.data(), rest.data() + dot, pid);
  if (ec != std::errc() || end != rest.data() + dot || pid <= 0) return std::nullopt;
  return pid;
}

bool processGone(pid_t pid) {
  return pid > 0 && pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH;
}

// Removes the stale temporary files of earlier writes of `target` in `folder` (see
// replaceFile). Only regular files of this user's; nothing here fails the write.
void removeStaleTemporaries(const std::filesystem::path& folder, std::string_view target) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  const std::time_t now = std::time(nullptr);
  while (dirent* entry = ::readdir(dir)) {
    std::optional<pid_t> pid = temporaryOf(entry->d_name, target);
    if (!pid) continue;
    struct stat st {};
    if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
    if (processGone(*pid) || now - st.st_mtime > kStaleSeconds)
      ::unlinkat(::dirfd(dir), entry->d_name, 0);
  }
  ::closedir(dir);
}

// Test fail points: folder -> the error its writes fail with. Writes may come from any thread.
struct FailPoints {
  std::mutex mutex;
  std::map<std::filesystem::path, int> byFolder;
};

FailPoints& failPoints() {
  static FailPoints points;
  return points;
}

std::filesystem::path comparable(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::weakly_canonical(folder, ec);
  return ec ? folder.lexically_normal() : p;
}

int injectedFailure(const std::filesystem::path& folder) {
  FailPoints& points = failPoints();
  std::lock_guard lock(points.mutex);
  if (points.byFolder.empty()) return 0;
  auto it = points.byFolder.find(comparable(folder));
  return it == points.byFolder.end() ? 0 : it->second;
}

}  // namespace

WriteFailPoint::WriteFailPoint(std::filesystem::path folder, int code)
    : folder_(comparable(folder)) {
  std::lock_guard lock(failPoints().mutex);
  failPoints().byFolder[folder_] = code;
}

WriteFailPoint::~WriteFailPoint() {
  std::lock_guard lock(failPoints().mutex);
  failPoints().byFolder.erase(folder_);
}

Outcome<Bytes, FileError> readWholeFile(const std::filesystem::path& path, std::uint64_t maxBytes) {
  const std::string name = path.string();
  if (name.empty()) return FileError{ENOENT, "read: empty file name"};
  FdGuard fd(::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (fd.get() < 0) return fileError("read", name, errno);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return fileError("read", name, errno);
  if (S_ISDIR(st.st_mode)) return fileError("read", name, EISDIR);
  if (!S_ISREG(st.st_mode)) return FileError{EINVAL, "read '" + name + "': not a regular file"};
  auto tooLarge = [&](std::uint64_t size) {
    return FileError{EFBIG, "read '" + name + "': " + std::to_string(size) +
                                " bytes, more than the " + std::to_string(maxBytes) + " allowed"};
  };
  if (static_cast<std::uint64_t>(st.st_size) > maxBytes)
    return tooLarge(static_cast<std::uint64_t>(st.st_size));

  Bytes bytes;
  bytes.reserve(static_cast<std::size_t>(st.st_size));
  std::uint8_t chunk[65536];
  for (;;) {
    ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fileError("read", name, errno);
    }
    if (n == 0) break;
    // A file that grows while it is read is held to the same limit.
    if (bytes.size() + static_cast<std::uint64_t>(n) > maxBytes)
      return tooLarge(bytes.size() + static_cast<std::uint64_t>(n));
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  return bytes;
}

bool fileExists(const std::filesystem::path& path) {
  if (path.empty()) return false;
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

Status<FileError> replaceFile(const std::filesystem::path& path, std::string_view bytes) {
  if (path.empty()) return FileError{ENOENT, "write: empty file name"};
  std::filesystem::path target = path;
  std::error_code ec;
  if (std::filesystem::is_symlink(target, ec)) {
    target = std::filesystem::weakly_canonical(target, ec);
    if (ec) return fileError("write", path.string(), ec.value());
  }
  const std::string name = target.string();

  struct stat old {};
  bool replacing = ::stat(name.c_str(), &old) == 0;
  if (replacing && S_ISDIR(old.st_mode)) return fileError("write", name, EISDIR);
  if (replacing && !S_ISREG(old.st_mode))
    return FileError{EINVAL, "write '" + name + "': not a regular file"};
  if (!target.has_filename()) return fileError("write", name, EISDIR);

  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  const std::string targetName = target.filename().string();
  removeStaleTemporaries(folder, targetName);
  const int injected = injectedFailure(folder);
  const bool failsMidway = injected == ENOSPC || injected == EIO;
  if (injected && !failsMidway) return fileError("write", name, injected);
  std::string temp =
      (folder / ("." + targetName + "." + std::to_string(::getpid()) + ".XXXXXX")).string();
  FdGuard fd(::mkostemp(temp.data(), O_CLOEXEC));
  if (fd.get() < 0) return fileError("write", name, errno);

  auto fail = [&](int code) {
    ::unlink(temp.c_str());
    return Status<FileError>(fileError("write", name, code));
  };
  // A replaced file keeps its owner where we may give it one (an administrator's save must not
  // take the user's file away from them); elsewhere the owner is ours anyway.
  if (replacing && ::fchown(fd.get(), old.st_uid, old.st_gid) != 0) {
    // Not ours to give: the file stays ours.
  }
  if (::fchmod(fd.get(), replacing ? (old.st_mode & 07777) : newFileMode()) != 0)
    return fail(errno);
  if (failsMidway) {
    writeAll(fd.get(), bytes.substr(0, bytes.size() / 2));
    return fail(injected);
  }
  if (!writeAll(fd.get(), bytes)) return fail(errno);
  if (::fsync(fd.get()) != 0) return fail(errno);
  if (fd.close() != 0) return fail(errno);
  if (::rename(temp.c_str(), name.c_str()) != 0) return fail(errno);

  // Make the rename itself durable. The file is already replaced, so a folder that cannot be
  // flushed (some file systems refuse) does not turn the write into a failure.
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return {};
}

void removeWithStaleTemporaries(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
  std::filesystem::path folder = path.parent_path();
  removeStaleTemporaries(folder.empty() ? "." : folder, path.filename().string());
}

bool privateOrAbsentFolder(const std::filesystem::path& folder) {
  struct stat st {};
  if (::lstat(folder.lexically_normal().c_str(), &st) != 0) return errno == ENOENT;
  return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && !(st.st_mode & (S_IWGRP | S_IWOTH));
}

Status<FileError> makePrivateFolder(const std::filesystem::path& folder) {
  std::filesystem::path clean = folder.lexically_normal();
  if (!clean.has_filename()) clean = clean.parent_path();
  const std::string name = clean.string();
  if (name.empty()) return FileError{ENOENT, "make folder: empty name"};
  struct stat st {};
  if (::lstat(name.c_str(), &st) != 0) {
    if (errno != ENOENT) return fileError("make folder", name, errno);
    std::error_code ec;
    if (clean.has_parent_path()) std::filesystem::create_directories(clean.parent_path(), ec);
    if (ec) return fileError("make folder", clean.parent_path().string(), ec.value());
    if (::mkdir(name.c_str(), 0700) != 0 && errno != EEXIST)
      return fileError("make folder", name, errno);
    if (::lstat(name.c_str(), &st) != 0) return fileError("make folder", name, errno);
  }
  if (!S_ISDIR(st.st_mode)) return FileError{ENOTDIR, "make folder '" + name + "': not a folder"};
  if (st.st_uid != ::geteuid())
    return FileError{EPERM, "make folder '" + name + "': it belongs to another user"};
  if (st.st_mode & (S_IWGRP | S_IWOTH))
    return FileError{EPERM, "make folder '" + name + "': others may write to it"};
  return {};
}

}  // namespace lectern::rt
