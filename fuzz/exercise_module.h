#pragma once
// What both fuzz targets do with module bytes: load them through a loader and, when they make a
// module, visit the root's first frames and make every library clip.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "runtime/core/loop.h"
#include "runtime/display/movie_clip.h"
#include "runtime/module/library.h"
#include "runtime/module/loader.h"
#include "runtime/module/module.h"

namespace lectern::fuzz {

inline void exerciseModule(std::vector<std::uint8_t> bytes) {
  using namespace lectern::rt;
  Loop loop;
  auto loader = make<Loader>();
  loader->loadBytes(std::move(bytes));
  loop.runDue();
  if (auto m = loader->module()) {
    auto root = m->root();
    for (int f = 1; f <= std::min(root->totalFrames(), 60); ++f) root->gotoAndStop(f);
    for (const auto& name : m->library()->names())
      if (auto clip = m->library()->createClip(name)) clip->gotoAndStop(clip->totalFrames());
  }
  loader->unloadAndStop();
}

}  // namespace lectern::fuzz
