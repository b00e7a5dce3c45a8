// The lectern program: runs the book installed beside it, full screen (or headless for tests and
// machines without a screen).
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "application_folder.h"
#include "demo_show.h"
#include "options.h"
#include "program.h"
#include "runtime/core/log.h"
#include "runtime/core/loop.h"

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
  const std::filesystem::path folder = app::applicationFolder(argc > 0 ? argv[0] : nullptr);
  rt::log("lectern: application folder " + folder.string());

  // A headless run with a time limit runs on the virtual clock: repeatable, and no real wait.
  const bool virtualClock = options->headless && options->runMs;
  rt::Loop loop(virtualClock ? rt::Loop::ClockKind::Virtual : rt::Loop::ClockKind::Real);
  std::unique_ptr<app::Show> show = app::makeDemoShow(folder);
  return options->headless ? app::runHeadless(loop, *show, *options)
                           : app::runInWindow(loop, *show, *options);
}
