/*
 * Completes a timeline in place once its children have been read. The frame count is settled
 * first, since open spans are closed at it and every frame is checked against it; spans are closed
 * before keys, instance names and masks are compared with them. Problems are added to the
 * diagnostics and the work goes on, so the caller learns of a failure only there.
 */
#include "runtime/module/timeline_finish.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace lectern::rt::module {
namespace {

bool overlap(const ObjectDesc& a, const ObjectDesc& b) {
  // Both ends are inclusive: 1-5 and 5-9 overlap on frame 5. The spans must already be closed.
  return a.firstFrame <= b.lastFrame && b.firstFrame <= a.lastFrame;
}

std::string spanText(int first, int last) {
  return first == last ? std::to_string(first) : std::to_string(first) + "-" + std::to_string(last);
}

}  // namespace

void finishTimeline(TimelineDesc& tl, std::optional<int> length, Diagnostics& diags) {
  // The last frame that anything names.
  int named = 1;
  auto see = [&](int f) { named = std::max(named, f); };
  for (const auto& o : tl.objects) {
    see(o.firstFrame);
    // An open end names no frame. Placements on "5-" and "1-12" give a count of 12, and the first
    // then becomes 5-12.
    if (o.lastFrame != kToEnd) see(o.lastFrame);
    for (const auto& k : o.keys) see(k.frame);
  }
  for (const auto& a : tl.actions) see(a.frame);
  for (const auto& [name, l] : tl.labels) see(l.frame);
  for (const auto& s : tl.sounds) see(s.lastFrame != kToEnd ? s.lastFrame : s.firstFrame);
  // A given length wins even when it is shorter than the frames named; with length 10, a label on
  // frame 12 is reported below.
  tl.frameCount = length.value_or(named);
  const int count = tl.frameCount;
  auto past = [&](int line, int frame, const std::string& what) {
    if (frame > count)
      diags.add(line, what + " names frame " + std::to_string(frame) + " of a clip of " +
                          std::to_string(count) + " frames");
  };

  for (auto& o : tl.objects) {
    if (o.lastFrame == kToEnd) o.lastFrame = count;
    // The first frame counts too: "20-" in a clip of 10 frames has just been closed to 20-10, and
    // only the larger number shows that it lies past the end.
    past(o.line, std::max(o.firstFrame, o.lastFrame), "a placement");
    // Sorting puts keys of the same frame side by side, which the comparison with the previous key
    // below relies on.
    std::stable_sort(
        o.keys.begin(), o.keys.end(),
        [](const PlacementKey& a, const PlacementKey& b) { return a.frame < b.frame; });
    for (std::size_t i = 0; i < o.keys.size(); ++i) {
      int f = o.keys[i].frame;
      if (f < o.firstFrame || f > o.lastFrame)
        diags.add(o.line, "a key on frame " + std::to_string(f) + " lies outside frames " +
                              spanText(o.firstFrame, o.lastFrame));
      else if (i > 0 && f == o.keys[i - 1].frame)
        diags.add(o.line, "two keys on frame " + std::to_string(f));
    }
    // A tween needs a key to move to.
    if (!o.keys.empty() && o.keys.back().tween)
      diags.add(o.line, "a tween on the last key has nowhere to go");
  }
  for (auto& s : tl.sounds) {
    if (s.lastFrame == kToEnd) s.lastFrame = count;
    past(s.line, std::max(s.firstFrame, s.lastFrame), "a sound");
  }
  for (const auto& [name, l] : tl.labels) past(l.line, l.frame, "label \"" + name + "\"");
  for (auto& a : tl.actions) {
    past(a.line, a.frame, "an action");
    if (!a.targetLabel.empty()) {
      auto it = tl.labels.find(a.targetLabel);
      if (it == tl.labels.end()) {
        diags.add(a.line, "to=\"" + a.targetLabel + "\": no frame number and no such label");
        // Without a label there is no target frame to check, so the goto check is skipped.
        continue;
      }
      a.action.targetFrame = it->second.frame;
    }
    bool isGoto = a.action.kind == FrameAction::Kind::GotoAndPlay ||
                  a.action.kind == FrameAction::Kind::GotoAndStop;
    if (isGoto) past(a.line, a.action.targetFrame, "a goto");
  }

  // Instance names stay unique on every frame. Sorted by first frame, each name's spans must
  // not overlap, which also lets the mask lookup below search them.
  std::map<std::string, std::vector<const ObjectDesc*>> byName;
  // The groups hold pointers into tl.objects, which must not grow or be reordered from here on.
  for (const auto& o : tl.objects)
    if (!o.name.empty()) byName[o.name].push_back(&o);
  for (auto& [name, group] : byName) {
    std::stable_sort(group.begin(), group.end(), [](const ObjectDesc* a, const ObjectDesc* b) {
      return a->firstFrame < b->firstFrame;
    });
    for (std::size_t i = 1; i < group.size(); ++i) {
      // Comparing neighbours is enough to detect a clash: if each span starts after the previous
      // one ends, no two spans of the name overlap.
      if (group[i]->firstFrame <= group[i - 1]->lastFrame) {
        diags.add(group[i]->line, "instance name \"" + name +
                                      "\" is already used on these frames (line " +
                                      std::to_string(group[i - 1]->line) + ")");
      }
    }
  }
  for (const auto& a : tl.objects) {
    if (a.mask.empty()) continue;
    if (a.mask == a.name) {
      diags.add(a.line, "an object cannot mask itself");
      continue;
    }
    bool found = false;
    if (auto it = byName.find(a.mask); it != byName.end()) {
      const auto& group = it->second;
      // Skips the spans that end before this object starts. For an object on 6-7 and mask spans
      // 1-4 and 5-9, it lands on 5-9. The search needs rising last frames, which spans without
      // overlap have.
      auto first = std::partition_point(group.begin(), group.end(), [&](const ObjectDesc* b) {
        return b->lastFrame < a.firstFrame;
      });
      // One shared frame is enough; the mask need not cover the object's whole span.
      found = first != group.end() && overlap(a, **first);
    }
    if (!found) diags.add(a.line, "mask=\"" + a.mask + "\": no sibling of that name on its frames");
  }
}

}  // namespace lectern::rt::module
