#include "shell/system_platform.h"

#include <unistd.h>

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

bool SystemPlatform::replaceFile(const std::filesystem::path& file, std::string_view utf8Text,
                                 std::string& error) {
  auto status = rt::replaceFile(file, utf8Text);
  if (!status) error = status.error().message;
  return status.ok();
}

std::vector<std::filesystem::path> SystemPlatform::spareFolders() const {
  std::vector<std::filesystem::path> folders{rt::dataFolder().path() / "lectern"};
  std::error_code ec;
  std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  if (!ec) folders.push_back(temp / ("lectern-" + std::to_string(::geteuid())));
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

}  // namespace lectern::shell
