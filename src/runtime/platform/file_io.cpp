#include "runtime/platform/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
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

mode_t newFileMode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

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
  std::string temp = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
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

}  // namespace lectern::rt
