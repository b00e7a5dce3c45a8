#pragma once
// Starts other programs from an argument vector: the program is looked up on PATH and handed
// its arguments exactly as given, with no shell, so no character of an argument (spaces, quotes,
// ";", "$(...)") can change what runs. The launcher in use can be replaced (tests put a fake in
// its place); under the test runner (LECTERN_TEST set) the default one starts nothing.
#include <memory>
#include <string>
#include <vector>

#include "runtime/platform/outcome.h"

namespace lectern::rt {

struct LaunchError {
  std::string message;
};

class ProgramLauncher {
 public:
  virtual ~ProgramLauncher() = default;
  // Starts argv[0] with the rest as its arguments and returns without waiting for it.
  virtual Status<LaunchError> launch(const std::vector<std::string>& argv) = 0;

  // The launcher the platform services use.
  static ProgramLauncher& current();
};

// Spawns the program (no shell) and lets it run on after this process; it is reaped for us.
class SystemLauncher final : public ProgramLauncher {
 public:
  Status<LaunchError> launch(const std::vector<std::string>& argv) override;
};

// While alive, ProgramLauncher::current() is `launcher`. Overrides nest.
class LauncherOverride {
 public:
  explicit LauncherOverride(ProgramLauncher& launcher);
  ~LauncherOverride();
  LauncherOverride(const LauncherOverride&) = delete;
  LauncherOverride& operator=(const LauncherOverride&) = delete;

 private:
  ProgramLauncher* previous_;
};

}  // namespace lectern::rt
