/*
 * Chooses what to show by testing for the shell file, then joins a stage, the shell host that
 * works on it and the StageShow handed to the caller. The host starts before the stage does, so a
 * failed start returns with no show made.
 */
#include "book_show.h"

#include "demo_show.h"
#include "runtime/core/log.h"
#include "runtime/display/stage.h"
#include "runtime/module/module_extension.h"
#include "shell/shell_host.h"
#include "stage_show.h"

namespace lectern::app {

std::unique_ptr<Show> makeBookShow(const std::filesystem::path& applicationFolder) {
  const std::filesystem::path shellFile =
      applicationFolder / ("shell" + std::string(rt::kModuleExtension));
  std::error_code ec;
  if (!std::filesystem::is_regular_file(shellFile, ec)) {
    rt::log("lectern: no book here (no " + shellFile.string() + "); showing the demo instead");
    return makeDemoShow(applicationFolder);
  }
  // The shell sets the stage's size and frame rate from its module.
  std::shared_ptr<rt::Stage> stage = rt::Stage::create(800, 600, 24);
  auto host = std::make_shared<shell::ShellHost>(*stage, shell::BuildConstants::fromBuild());
  if (!host->start(applicationFolder)) {
    rt::log("lectern: the book's shell module " + shellFile.string() + " cannot be started");
    return nullptr;
  }
  stage->start();
  auto show = std::make_unique<StageShow>(std::move(stage));
  // The callback holds the host as a raw pointer; handing the host to `keepAlive` below keeps that
  // pointer valid while the show lives.
  show->setPageLoading([h = host.get()] { return h->pageLoading(); });
  show->keepAlive(std::move(host));
  return show;
}

}  // namespace lectern::app
