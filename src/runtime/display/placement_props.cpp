/*
 * Works out what a placement gives its object on one frame and writes it to that object. Keys are
 * folded in order into optional fields, where an empty field means no key has set it yet. When the
 * key in force tweens and another follows, the folded values move part of the way to that key's.
 * The result then goes to applyProps, which can compare it with an earlier one and call only the
 * setters whose values differ.
 */
#include "runtime/display/placement_props.h"

#include "runtime/display/display_object.h"

namespace lectern::rt {
namespace {

// The values a fresh display object starts with, where a tween begins from a field that no
// earlier key set.
const PlacementProps& defaults() {
  static const PlacementProps d{0.0, 0.0, 1.0, 1.0, 0.0, 1.0, true, ColorTransform{}};
  return d;
}

template <class T>
void fold(std::optional<T>& into, const std::optional<T>& key) {
  if (key) into = key;
}

void foldKey(PlacementProps& into, const PlacementProps& key) {
  fold(into.x, key.x);
  fold(into.y, key.y);
  fold(into.scaleX, key.scaleX);
  fold(into.scaleY, key.scaleY);
  fold(into.rotation, key.rotation);
  fold(into.alpha, key.alpha);
  fold(into.visible, key.visible);
  fold(into.color, key.color);
}

double lerp(double a, double b, double t) {
  return a + (b - a) * t;
}

ColorTransform lerp(const ColorTransform& a, const ColorTransform& b, double t) {
  ColorTransform r;
  r.redMultiplier = lerp(a.redMultiplier, b.redMultiplier, t);
  r.greenMultiplier = lerp(a.greenMultiplier, b.greenMultiplier, t);
  r.blueMultiplier = lerp(a.blueMultiplier, b.blueMultiplier, t);
  r.alphaMultiplier = lerp(a.alphaMultiplier, b.alphaMultiplier, t);
  r.redOffset = lerp(a.redOffset, b.redOffset, t);
  r.greenOffset = lerp(a.greenOffset, b.greenOffset, t);
  r.blueOffset = lerp(a.blueOffset, b.blueOffset, t);
  r.alphaOffset = lerp(a.alphaOffset, b.alphaOffset, t);
  return r;
}

// Moves `from` towards `to` by t where the next key has a value; a field only the next key sets
// starts from its default.
template <class T>
void tweenField(std::optional<T>& from, const std::optional<T>& to, const std::optional<T>& dflt,
                double t) {
  // With a start of 1 and a key value of 3, t = 0.25 gives 1 + (3 - 1) * 0.25 = 1.5.
  if (!to) return;
  const T& start = from ? *from : *dflt;
  from = lerp(start, *to, t);
}

}  // namespace

PlacementProps propsAtFrame(const Placement& placement, int frame) {
  PlacementProps at;
  const auto& keys = placement.keys;
  std::size_t i = 0;
  // Stops at the first key past the frame, so keys must be in ascending frame order. Afterwards
  // keys[i - 1] is the key in force and keys[i] the next one.
  for (; i < keys.size() && keys[i].frame <= frame; ++i) foldKey(at, keys[i].props);
  if (i == 0 || i == keys.size() || !keys[i - 1].tween) return at;

  const PlacementKey& key = keys[i - 1];
  // Fields the next key leaves unset are equal in both sets, so the tween does not move them.
  PlacementProps next = at;
  foldKey(next, keys[i].props);
  int span = keys[i].frame - key.frame;
  if (span <= 0) return at;
  // With x 0 at frame 1 and x 100 at frame 5, frame 2 gives t = 1/4 and x = 25. t stays below 1,
  // because on frame 5 itself the loop has already folded that key.
  double t = static_cast<double>(frame - key.frame) / span;
  const PlacementProps& d = defaults();
  tweenField(at.x, next.x, d.x, t);
  tweenField(at.y, next.y, d.y, t);
  tweenField(at.scaleX, next.scaleX, d.scaleX, t);
  tweenField(at.scaleY, next.scaleY, d.scaleY, t);
  tweenField(at.rotation, next.rotation, d.rotation, t);
  tweenField(at.alpha, next.alpha, d.alpha, t);
  tweenField(at.color, next.color, d.color, t);
  // Visibility does not tween: the key in force decides.
  return at;
}

namespace {
template <class T>
bool changed(const std::optional<T>& now, const std::optional<T>* before) {
  // An unset field never counts as changed. A set one does when there is no earlier result, when
  // that result left it unset, or when the values differ.
  return now && (!before || !*before || !(**before == *now));
}
}  // namespace

void applyProps(DisplayObject& object, const PlacementProps& props,
                const PlacementProps* previous) {
  auto prev = [&](auto member) { return previous ? &(previous->*member) : nullptr; };
  if (changed(props.x, prev(&PlacementProps::x))) object.setX(*props.x);
  if (changed(props.y, prev(&PlacementProps::y))) object.setY(*props.y);
  if (changed(props.scaleX, prev(&PlacementProps::scaleX))) object.setScaleX(*props.scaleX);
  if (changed(props.scaleY, prev(&PlacementProps::scaleY))) object.setScaleY(*props.scaleY);
  if (changed(props.rotation, prev(&PlacementProps::rotation))) object.setRotation(*props.rotation);
  if (changed(props.alpha, prev(&PlacementProps::alpha))) object.setAlpha(*props.alpha);
  if (changed(props.visible, prev(&PlacementProps::visible))) object.setVisible(*props.visible);
  if (changed(props.color, prev(&PlacementProps::color))) object.setColorTransform(*props.color);
}

}  // namespace lectern::rt
