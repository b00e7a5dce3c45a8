/*
 * Shows the demo module if it can be loaded and the page built in code if not. Either way the
 * result is a started stage wrapped in a StageShow, so callers cannot tell the two apart except by
 * the log.
 */
#include "demo_show.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "builtin_demo.h"
#include "runtime/core/log.h"
#include "runtime/display/movie_clip.h"
#include "runtime/module/module.h"
#include "runtime/module/module_extension.h"
#include "stage_show.h"

namespace lectern::app {
namespace {

// The sample book's demo movie, beside the program.
std::shared_ptr<rt::Module> loadDemoModule(const std::filesystem::path& folder) {
  // A missing file and a module that fails to load both end in null after a log line, and null is
  // what selects the built-in page.
  const std::filesystem::path file = folder / "swf" / ("demo" + std::string(rt::kModuleExtension));
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    rt::log("lectern: no demo module at " + file.string() + "; showing the built-in page");
    return nullptr;
  }
  // The extra parentheses around the first argument stop this line from being read as a function
  // declaration.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  std::string error;
  std::shared_ptr<rt::Module> module = rt::Module::fromBytes(bytes, error);
  if (!module) rt::log("lectern: the demo module does not load: " + error);
  return module;
}

}  // namespace

std::unique_ptr<Show> makeDemoShow(const std::filesystem::path& applicationFolder) {
  std::shared_ptr<rt::Module> module = loadDemoModule(applicationFolder);
  std::shared_ptr<rt::Stage> stage;
  if (module) {
    // The module decides the stage's size and frame rate; the built-in page needs the fixed 800 x
    // 600 below.
    stage = rt::Stage::create(module->width(), module->height(), module->frameRate());
    stage->addChild(module->root());
    rt::log("lectern: showing the demo module " +
            std::to_string(static_cast<int>(module->width())) + "x" +
            std::to_string(static_cast<int>(module->height())));
  } else {
    stage = rt::Stage::create(800, 600, 24);
    buildDemoPage(*stage);
  }
  stage->start();
  auto show = std::make_unique<StageShow>(std::move(stage));
  // The show holds the module for as long as its content is on the stage. For the built-in page
  // this pointer is null.
  show->keepAlive(std::move(module));
  return show;
}

}  // namespace lectern::app
