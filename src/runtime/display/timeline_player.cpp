/*
 * Turns a timeline definition into live children of a clip, one frame change at a time. A change
 * first removes objects whose span has ended, then updates or creates those whose span covers the
 * new frame, and links masks last, once the siblings are in place. The slots carry state between
 * calls but hold objects only weakly, and a build counter tells an outer call that a handler has
 * started a newer one.
 */
#include "runtime/display/timeline_player.h"

#include "runtime/display/container.h"
#include "runtime/display/placement_props.h"

namespace lectern::rt {

TimelinePlayer::TimelinePlayer(std::shared_ptr<const TimelineDef> def) : def_(std::move(def)) {
  if (def_) slots_.resize(def_->placements.size());
}

bool TimelinePlayer::inSpan(std::size_t index, int frame) const {
  const Placement& p = def_->placements[index];
  return frame >= p.firstFrame && frame <= p.lastFrame;
}

std::shared_ptr<DisplayObject> TimelinePlayer::placed(std::size_t index) const {
  if (index >= slots_.size()) return nullptr;
  return slots_[index].object.lock();
}

bool TimelinePlayer::isChild(const Container& clip, std::size_t index) const {
  auto obj = slots_[index].object.lock();
  return obj && obj->parent() == &clip;
}

// Placement 2, with placement 1 absent and placement 0 at child index 3, goes to index 4. If only
// placement 5 is present, at index 3, the result is 3, which pushes that object up.
int TimelinePlayer::insertIndex(const Container& clip, std::size_t index) const {
  for (std::size_t j = index; j-- > 0;)
    if (isChild(clip, j)) return clip.indexOf(slots_[j].object.lock().get()) + 1;
  for (std::size_t j = index + 1; j < slots_.size(); ++j)
    if (isChild(clip, j)) return clip.indexOf(slots_[j].object.lock().get());
  return 0;
}

void TimelinePlayer::showFrame(Container& clip, int from, int to) {
  if (!def_) return;
  const std::uint64_t build = ++build_;
  const auto& placements = def_->placements;

  // Leaving spans first, so the frame's art never holds both an old and a new object.
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    if (!slots_[i].built || inSpan(i, to)) continue;
    auto obj = slots_[i].object.lock();
    // Cleared before removeChild, because its handlers may call showFrame again and must find this
    // placement not built.
    slots_[i] = {};
    if (obj && obj->parent() == &clip) clip.removeChild(obj.get());
    if (build_ != build) return;
  }

  for (std::size_t i = 0; i < slots_.size(); ++i) {
    if (!inSpan(i, to)) continue;
    const Placement& p = placements[i];
    if (slots_[i].built) {
      if (!isChild(clip, i)) continue;  // taken away by code: left alone until the span ends
      PlacementProps before = propsAtFrame(p, from);
      applyProps(*slots_[i].object.lock(), propsAtFrame(p, to), &before);
      continue;
    }
    std::shared_ptr<DisplayObject> obj = p.create ? p.create() : nullptr;
    // Set even when no object came back, so creation is not tried again on every frame of the
    // span.
    slots_[i].built = true;
    if (!obj) continue;
    slots_[i].object = obj;
    if (!p.name.empty()) obj->setName(p.name);
    applyProps(*obj, propsAtFrame(p, to));
    clip.addChildAt(obj, insertIndex(clip, i));
    if (build_ != build) return;
  }
  applyMasks(clip, to);
}

void TimelinePlayer::applyMasks(Container& clip, int frame) {
  const auto& placements = def_->placements;
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    const Placement& p = placements[i];
    if (p.maskName.empty() || !isChild(clip, i)) continue;
    std::shared_ptr<DisplayObject> mask;
    for (std::size_t j = 0; j < slots_.size() && !mask; ++j)
      if (j != i && placements[j].name == p.maskName && inSpan(j, frame) && isChild(clip, j))
        mask = slots_[j].object.lock();
    auto obj = slots_[i].object.lock();
    // When the mask's placement has no child on this frame, null is passed here and replaces an
    // earlier mask.
    if (obj->mask() != mask) obj->setMask(mask);
  }
}

}  // namespace lectern::rt
