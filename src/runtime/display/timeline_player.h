#pragma once
// Builds a clip's timeline children frame by frame from its TimelineDef.
//
// Each placement has at most one live object. Moving to a frame inside its span keeps that
// object (same instance, listeners and state) and applies only the key values that differ from
// the frame it came from, so a value the timeline does not animate stays as code set it. Moving
// outside the span removes the object; coming back builds a new one with Placement::create.
// A timeline child that code removed or moved elsewhere is left alone until its span ends.
//
// Stacking: timeline children keep the placements' order among themselves. A new one goes just
// above the nearest lower placement's object that is present, else just below the nearest
// higher one, else at the bottom; children added by code stay where code put them, so they
// stay above the timeline's art unless code placed them lower.
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/display/timeline_def.h"

namespace lectern::rt {

class Container;
class DisplayObject;

class TimelinePlayer {
 public:
  explicit TimelinePlayer(std::shared_ptr<const TimelineDef> def);

  // Makes `clip`'s timeline children those of frame `to`, coming from frame `from` (0 when the
  // clip shows no frame yet). Added/removed handlers run inside; when one of them moves the
  // clip to another frame, that newer build wins and this one stops.
  void showFrame(Container& clip, int from, int to);

  // The object placement `index` has on the current frame (null when none or taken away).
  std::shared_ptr<DisplayObject> placed(std::size_t index) const;

 private:
  bool inSpan(std::size_t index, int frame) const;
  bool isChild(const Container& clip, std::size_t index) const;
  int insertIndex(const Container& clip, std::size_t index) const;
  void applyMasks(Container& clip, int frame);

  std::shared_ptr<const TimelineDef> def_;
  struct Slot {
    bool built = false;                   // an object stands for the placement on this span
    std::weak_ptr<DisplayObject> object;  // the clip owns it
  };
  std::vector<Slot> slots_;  // by placement
  std::uint64_t build_ = 0;  // bumped by every showFrame, to notice a nested one
};

}  // namespace lectern::rt
