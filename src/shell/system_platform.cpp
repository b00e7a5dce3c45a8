#include "shell/system_platform.h"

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

}  // namespace lectern::shell
