#include "demo_show.h"

#include "builtin_demo.h"
#include "stage_show.h"

namespace lectern::app {

std::unique_ptr<Show> makeDemoShow(const std::filesystem::path&) {
  auto stage = rt::Stage::create(800, 600, 24);
  buildDemoPage(*stage);
  stage->start();
  return std::make_unique<StageShow>(std::move(stage));
}

}  // namespace lectern::app
