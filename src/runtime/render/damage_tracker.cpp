/*
 * Each update walks the display tree, records where and how every painted object appears on the
 * device, and adds to the damage what differs from the previous walk. Records are matched by
 * object id. Children are visited before their parent is judged, since a masked or filtered parent
 * must repaint as a whole when something inside it changed.
 */
#include "runtime/render/damage_tracker.h"

#include "runtime/display/container.h"
#include "runtime/display/shape.h"
#include "runtime/display/simple_button.h"
#include "runtime/render/device_bounds.h"

namespace lectern::rt {

void DamageTracker::update(const DisplayObject& root, const Matrix& rootToDevice,
                           double filterScale, DamageRegion& damage) {
  // The last walk's records become the baseline, and the new map starts empty, so an id missing
  // from it afterwards was not painted this time.
  previous_ = std::move(records_);
  records_.clear();
  records_.reserve(previous_.size());
  walk(root, rootToDevice, {}, 0, 0, filterScale, damage);
  // Objects removed, hidden or faded out leave no new record, so the place they last covered is
  // damaged here.
  for (const auto& [id, old] : previous_)
    if (!records_.count(id)) damage.add(old.box);
  previous_.clear();
}

// Null for an object the last update did not record. The pointer must not be kept across an
// update, which discards the old records.
const PixelRect* DamageTracker::boxOf(const DisplayObject& o) const {
  auto it = records_.find(o.id());
  return it == records_.end() ? nullptr : &it->second.box;
}

DamageTracker::Walk DamageTracker::walk(const DisplayObject& o, const Matrix& parent,
                                        const ColorTransform& parentColor, std::uint64_t parentId,
                                        int index, double filterScale, DamageRegion& damage) {
  Walk result;
  // Returning before a record is made skips the whole subtree, whose earlier records then count as
  // gone.
  if (!o.visible() || o.isMask()) return result;
  const ColorTransform ct = parentColor.concat(o.colorTransform());
  if (!paintsSomething(ct)) return result;

  Record rec;
  rec.matrix = parent * o.matrix();
  rec.color = ct;
  rec.parent = parentId;
  rec.index = index;
  rec.look.generation = o.changeGeneration();
  if (const auto* shape = dynamic_cast<const Shape*>(&o))
    rec.look.extra = shape->graphics().changeCount();
  if (const auto* button = dynamic_cast<const SimpleButton*>(&o)) {
    // A button's look is not reached as a child here, so its newest change is folded into the
    // button's own generation.
    if (const auto& look = button->shownLook())
      rec.look.generation = std::max(rec.look.generation, newestGeneration(*look));
  }
  if (const auto& mask = o.mask()) {
    rec.look.maskGeneration = newestGeneration(*mask);
    rec.look.maskMatrix = maskToDevice(o, rec.matrix, *mask);
  }

  const PixelRect own = pixelsAround(ownDeviceBox(o, rec.matrix, filterScale));
  PixelRect box = own;
  bool inside = false;
  if (const Container* c = o.asContainer()) {
    int i = 0;
    for (const auto& child : c->children()) {
      // The index advances for hidden children too. Siblings that swap places 0 and 1 both count
      // as changed, since their paint order did.
      Walk w = walk(*child, rec.matrix, ct, o.id(), i++, filterScale, damage);
      box = box.unite(w.box);
      inside = inside || w.damaged;
    }
  }
  // The exact box with mask and filters; the children's union above is only a cheap stand-in
  // when neither applies.
  if (o.mask() || !o.filters().empty())
    box = pixelsAround(subtreeDeviceBox(o, rec.matrix, filterScale));
  rec.box = box;

  auto prev = previous_.find(o.id());
  const bool changed = prev == previous_.end() || !(prev->second.look == rec.look) ||
                       !(prev->second.matrix == rec.matrix) || !(prev->second.color == rec.color) ||
                       prev->second.parent != parentId || prev->second.index != index;
  // A mask or filter can spread a child's change beyond that child's own box. If a child moves in
  // a blurred group, `inside` is true and the group's old and new boxes are both added.
  const bool whole = (o.mask() || !o.filters().empty()) && (changed || inside);
  if (whole) {
    if (prev != previous_.end()) damage.add(prev->second.box);
    damage.add(box);
  } else if (changed) {
    // The object's own content moved or changed; its children answer for themselves.
    if (prev != previous_.end()) damage.add(prev->second.own);
    // Old and new places are both needed: one to uncover, one to paint.
    damage.add(own);
  }
  rec.own = own;
  result.box = box;
  // Passed upward so that a masked or filtered ancestor at any height learns of the change.
  result.damaged = changed || inside;
  records_[o.id()] = rec;
  return result;
}

}  // namespace lectern::rt
