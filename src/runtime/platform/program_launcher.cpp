#include "runtime/platform/program_launcher.h"

#include <glib.h>

#include <cstdlib>

namespace lectern::rt {
namespace {

// Stands in for the system launcher while the test runner runs, so that no test can open a
// real application by accident.
class RefusingLauncher final : public ProgramLauncher {
 public:
  Status<LaunchError> launch(const std::vector<std::string>& argv) override {
    return LaunchError{"not started under the test runner: " + (argv.empty() ? "" : argv[0])};
  }
};

ProgramLauncher* g_override = nullptr;

bool underTestRunner() {
  const char* flag = std::getenv("LECTERN_TEST");
  return flag && *flag && std::string_view(flag) != "0";
}

}  // namespace

ProgramLauncher& ProgramLauncher::current() {
  if (g_override) return *g_override;
  if (underTestRunner()) {
    static RefusingLauncher refusing;
    return refusing;
  }
  static SystemLauncher system;
  return system;
}

Status<LaunchError> SystemLauncher::launch(const std::vector<std::string>& argv) {
  if (argv.empty() || argv[0].empty()) return LaunchError{"launch: no program given"};
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  GError* error = nullptr;
  // Without G_SPAWN_DO_NOT_REAP_CHILD GLib reaps the child itself; no shell is involved.
  gboolean started =
      g_spawn_async(nullptr, args.data(), nullptr,
                    static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_STDIN_FROM_DEV_NULL),
                    nullptr, nullptr, nullptr, &error);
  if (!started) {
    LaunchError failure{"launch '" + argv[0] + "': " + (error ? error->message : "failed")};
    if (error) g_error_free(error);
    return failure;
  }
  return {};
}

LauncherOverride::LauncherOverride(ProgramLauncher& launcher) : previous_(g_override) {
  g_override = &launcher;
}

LauncherOverride::~LauncherOverride() {
  g_override = previous_;
}

}  // namespace lectern::rt
