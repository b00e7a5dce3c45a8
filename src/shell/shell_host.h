#pragma once
// Starts the book on a stage. The shell module (shell + the module extension, in the
// application folder) is read whole and built. On the desktop build its root, Main, becomes the
// stage's child. On the device build the shell runs as it does on the device: a module loader
// of this host holds it, and when the shell unloads itself from that loader (its exit), the
// host ends the application.
#include <filesystem>
#include <memory>

#include "runtime/module/loader.h"
#include "runtime/module/module.h"
#include "shell/path_const.h"

namespace lectern::rt {
class Stage;
}

namespace lectern::shell {

class ShellHost {
 public:
  explicit ShellHost(rt::Stage& stage, BuildConstants constants = BuildConstants::fromBuild());
  ~ShellHost();
  ShellHost(const ShellHost&) = delete;
  ShellHost& operator=(const ShellHost&) = delete;

  // False, after logging why, when the shell module cannot be read or built.
  bool start(const std::filesystem::path& applicationFolder);

  // The shell's root once it is built (on the device build after its load completed).
  std::shared_ptr<rt::MovieClip> shellRoot() const;
  // Whether a page change is waiting for its module to load.
  bool pageLoading() const;

 private:
  void endApplication();

  rt::Stage& stage_;
  BuildConstants constants_;
  std::shared_ptr<rt::Module> module_;  // desktop build
  std::shared_ptr<rt::Loader> loader_;  // device build
  std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

}  // namespace lectern::shell
