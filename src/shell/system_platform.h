#pragma once
// The shell's platform services on the real system: the application and documents folders,
// the existence test, the default viewer and the atomic replacing write.
#include "shell/shell_platform.h"

namespace lectern::shell {

class SystemPlatform : public ShellPlatform {
 public:
  std::filesystem::path applicationFolder() const override;
  std::filesystem::path documentsFolder() const override;
  bool fileExists(const std::filesystem::path& file) const override;
  bool openWithDefaultApp(const std::filesystem::path& file) override;
  bool replaceFile(const std::filesystem::path& file, std::string_view utf8Text,
                   std::string& error) override;
};

}  // namespace lectern::shell
