/*
 * Builds timeline definitions through chained calls and makes clips from them. The calls add to
 * one shared definition, so a test describes its placements, actions and labels first and asks for
 * the clip last. Tests can also fill that definition directly.
 */
#pragma once
// Small builders for timeline tests: placements of plain containers, counted as they are built.
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/loop.h"
#include "runtime/display/container.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/timeline_def.h"

namespace lectern::rt::testing {

struct DefBuilder {
  std::shared_ptr<TimelineDef> def = std::make_shared<TimelineDef>();
  std::shared_ptr<int> built = std::make_shared<int>(0);

  explicit DefBuilder(int frames) { def->frameCount = frames; }

  DefBuilder& place(std::string name, int first, int last, std::vector<PlacementKey> keys = {}) {
    Placement p;
    p.name = std::move(name);
    p.firstFrame = first;
    p.lastFrame = last;
    // Captures the shared counter and not the builder, so the function still works after the
    // builder is gone.
    p.create = [built = built] {
      ++*built;
      return make<Container>();
    };
    // Without keys the placement gets a single default one at its first frame.
    p.keys = keys.empty() ? std::vector<PlacementKey>{PlacementKey{first, {}, false}} : keys;
    def->placements.push_back(std::move(p));
    return *this;
  }
  DefBuilder& maskedBy(std::string maskName) {
    // Applies to the placement added last, so place() must come first; back() on an empty list is
    // undefined.
    def->placements.back().maskName = std::move(maskName);
    return *this;
  }
  DefBuilder& action(int frame, FrameAction a) {
    def->actions.emplace(frame, std::move(a));
    return *this;
  }
  DefBuilder& label(std::string name, int frame) {
    def->labels[std::move(name)] = frame;
    return *this;
  }
  std::shared_ptr<MovieClip> clip() const { return make<MovieClip>(def); }
};

inline FrameAction stopAction() {
  return {FrameAction::Kind::Stop, 1, {}};
}
inline FrameAction gotoAndPlayAction(int frame) {
  return {FrameAction::Kind::GotoAndPlay, frame, {}};
}
inline FrameAction dispatchAction(std::string type) {
  return {FrameAction::Kind::Dispatch, 1, std::move(type)};
}

}  // namespace lectern::rt::testing
