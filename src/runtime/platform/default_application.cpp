/*
 * Starts the desktop's opener on a file, after a stat that follows links has found it to be a
 * regular one.
 */
#include "runtime/platform/default_application.h"

#include <glib.h>
#include <sys/stat.h>

#include <memory>

namespace lectern::rt {
namespace {

bool onPath(const char* program) {
  std::unique_ptr<gchar, decltype(&g_free)> found(g_find_program_in_path(program), &g_free);
  return found != nullptr;
}

}  // namespace

std::vector<std::string> defaultApplicationCommand(const FileLocation& file) {
  // gio is taken only when it is found and xdg-open is not; with neither, the vector still names
  // xdg-open.
  if (!onPath("xdg-open") && onPath("gio")) return {"gio", "open", file.nativePath()};
  return {"xdg-open", file.nativePath()};
}

Status<LaunchError> openWithDefaultApplication(const FileLocation& file,
                                               ProgramLauncher& launcher) {
  struct stat st {};
  if (::stat(file.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode))
    return LaunchError{"open '" + file.nativePath() + "': no such file"};
  return launcher.launch(defaultApplicationCommand(file));
}

}  // namespace lectern::rt
