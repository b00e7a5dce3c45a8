/*
 * Answers the shell's platform questions through the runtime's file and folder helpers, turning
 * their status into a bool and an error text. The rest settles where a teaching record can go:
 * spareFolders lists the candidates in order, makeSpareFolder creates one, and lastsAcrossRestart
 * tells whether its files would survive. Nothing is cached, so each call sees the present
 * environment.
 */
#include "shell/system_platform.h"

#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <system_error>

#include "runtime/platform/default_application.h"
#include "runtime/platform/file_io.h"
#include "runtime/platform/standard_folders.h"

namespace lectern::shell {

std::filesystem::path SystemPlatform::applicationFolder() const {
  return rt::applicationFolder().path();
}

std::filesystem::path SystemPlatform::documentsFolder() const {
  return rt::documentsFolder().path();
}

bool SystemPlatform::fileExists(const std::filesystem::path& file) const {
  return rt::fileExists(file);
}

bool SystemPlatform::openWithDefaultApp(const std::filesystem::path& file) {
  return rt::openWithDefaultApplication(rt::FileLocation(file)).ok();
}

// `error` is written only on failure; the returned bool is what tells success.
bool SystemPlatform::replaceFile(const std::filesystem::path& file, std::string_view utf8Text,
                                 std::string& error) {
  auto status = rt::replaceFile(file, utf8Text);
  if (!status) error = status.error().message;
  return status.ok();
}

namespace {

// A short name for the home folder that stays the same from run to run (FNV-1a of its path).
std::string homeKey(const std::string& home) {
  std::uint64_t hash = 14695981039346656037ull;
  // Bytes are taken as unsigned: a negative char would be sign-extended and change the key.
  // Another key means another folder name, so records under the old one would not be found.
  for (unsigned char c : home) hash = (hash ^ c) * 1099511628211ull;
  // Room for 16 hexadecimal digits, padded with zeros, and the closing null.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

// The file system's answer sees through links but needs existing folders; the comparison of
// spellings covers missing ones, so "/a/./b" equals "/a/b".
bool sameFolder(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  if (std::filesystem::equivalent(a, b, ec)) return true;
  return a.lexically_normal() == b.lexically_normal();
}

}  // namespace

std::vector<std::filesystem::path> SystemPlatform::spareFolders() const {
  std::vector<std::filesystem::path> folders{rt::dataFolder().path() / "lectern"};
  // The user id and home key keep users and homes apart in the shared folders, as in
  // "lectern-1000-" plus 16 digits.
  const std::string own = "lectern-" + std::to_string(::geteuid()) + "-" +
                          homeKey(rt::currentUserFolderEnvironment().home);
  std::vector<std::filesystem::path> shared;
  std::error_code ec;
  if (std::filesystem::is_directory("/var/tmp", ec)) shared.emplace_back("/var/tmp");
  std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  // With TMPDIR set to /var/tmp both names mean one folder, which is then listed once.
  if (!ec && (shared.empty() || !sameFolder(shared.front(), temp))) shared.push_back(temp);
  for (const std::filesystem::path& folder : shared) folders.push_back(folder / own);
  return folders;
}

bool SystemPlatform::makeSpareFolder(const std::filesystem::path& folder, std::string& error) {
  auto status = rt::makePrivateFolder(folder);
  if (!status) error = status.error().message;
  return status.ok();
}

void SystemPlatform::removeFile(const std::filesystem::path& file) {
  rt::removeWithStaleTemporaries(file);
}

std::vector<std::filesystem::path> SystemPlatform::earlierRecordFolders() const {
  std::filesystem::path home = rt::currentUserFolderEnvironment().home;
  if (sameFolder(home, documentsFolder())) return {};
  return {home};
}

bool SystemPlatform::lastsAcrossRestart(const std::filesystem::path& folder) const {
  std::filesystem::path clean = folder.lexically_normal();
  auto tmp = std::filesystem::path("/tmp");
  // Normalising first turns "/tmp/../var/tmp" into "/var/tmp", and the slash in the prefix keeps
  // "/tmpfiles" from matching.
  if (clean == tmp || clean.string().starts_with("/tmp/")) return false;
  // The nearest folder that exists tells the file system (the spare folder may not exist yet).
  std::filesystem::path probe = clean;
  std::error_code ec;
  // Climbs until something exists; the root is its own parent, which ends the loop there.
  while (!probe.empty() && !std::filesystem::exists(probe, ec) && probe.has_parent_path() &&
         probe != probe.parent_path())
    probe = probe.parent_path();
  struct statfs fs {};
  // When the file system cannot be asked, the folder counts as lasting.
  if (::statfs(probe.c_str(), &fs) != 0) return true;
  return fs.f_type != TMPFS_MAGIC && fs.f_type != RAMFS_MAGIC;
}

}  // namespace lectern::shell
