// The lectern program: runs the book installed beside it, full screen (or headless for tests and
// machines without a screen).
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "application_folder.h"
#include "book_show.h"
#include "options.h"
#include "program.h"
#include "runtime/core/log.h"
#include "runtime/core/loop.h"
#include "runtime/media/clip_sound_bridge.h"
#include "runtime/media/module_sound_decoder.h"
#include "runtime/media/sound_data.h"
#include "runtime/module/module_sounds.h"
#include "runtime/platform/application_exit.h"
#include "runtime/platform/stop_signals.h"

int main(int argc, char** argv) {
  using namespace lectern;
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  std::string error;
  std::optional<app::Options> options = app::parseOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "lectern: %s\n%s", error.c_str(), app::usageText().c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(app::usageText().c_str(), stdout);
    return 0;
  }
  // The book's exit (its exit button) ends the run; the window and the sound output register
  // their shutdown steps with it, the whiteboard its save.
  rt::ApplicationExit exit;
  // SIGINT, SIGTERM and SIGHUP end the run through that exit, however busy a page is. Before any
  // other thread starts, so that the signals reach only its watcher.
  rt::StopSignals stopSignals(exit);

  const std::filesystem::path folder = app::applicationFolder(argc > 0 ? argv[0] : nullptr);
  rt::log("lectern: application folder " + folder.string());

  // A headless run with a time limit runs on the virtual clock: repeatable, and no real wait.
  const bool virtualClock = options->headless && options->runMs;
  rt::Loop loop(virtualClock ? rt::Loop::ClockKind::Virtual : rt::Loop::ClockKind::Real);
  // Modules' sounds are decoded when a module loads; clips' timeline sounds play through the
  // sound system that each run makes.
  rt::installModuleSoundDecoder();
  rt::installTimelineSounds();
  std::unique_ptr<app::Show> show = app::makeBookShow(folder);
  if (!show) {
    std::fprintf(stderr, "lectern: the book in %s cannot be started (see the log above)\n",
                 folder.string().c_str());
    return 4;
  }
  return options->headless ? app::runHeadless(loop, *show, *options, exit, stopSignals)
                           : app::runInWindow(loop, *show, *options, exit, stopSignals);
}
