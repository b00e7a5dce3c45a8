#pragma once
// The base of everything in the display tree.
//
// Display objects are shared: create them with make<T>(...), hold them by std::shared_ptr.
// A container owns its children; parent() is a plain back pointer, cleared on removal; stage()
// is set only while the object is connected to the stage. An object taken out of the tree in
// a handler stays alive until the current loop task ends.
//
// Every visual change (transform, alpha, visibility, colour, children, content, frame, filters,
// mask) bumps the object's change generation and queues it for the stage's renderer.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/core/scope.h"
#include "runtime/display/event_dispatcher.h"
#include "runtime/display/filters.h"
#include "runtime/display/geometry.h"
#include "runtime/display/timeline_def.h"
#include "runtime/display/value.h"

namespace lectern::rt {

class Container;
class Stage;

template <class T, class... Args>
std::shared_ptr<T> make(Args&&... args) {
  return std::make_shared<T>(std::forward<Args>(args)...);
}

class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
 public:
  DisplayObject();
  ~DisplayObject() override;

  // A number unique for the process's life (the renderer keys its caches by it).
  std::uint64_t id() const { return id_; }
  // Instance name; unnamed objects are "instanceN".
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  // The root of the tree this object is in (itself when it has no parent).
  DisplayObject& root();

  Container* parent() const { return parent_; }
  Stage* stage() const { return stage_; }
  // This object as a shared pointer (null while it is being constructed or when it was not
  // made with make<T>).
  std::shared_ptr<DisplayObject> self() { return weak_from_this().lock(); }
  std::shared_ptr<const DisplayObject> self() const { return weak_from_this().lock(); }

  // Transform in the parent's space. Rotation is in degrees, read back in (-180, 180].
  double x() const { return x_; }
  double y() const { return y_; }
  double scaleX() const { return scaleX_; }
  double scaleY() const { return scaleY_; }
  double rotation() const { return rotation_; }
  void setX(double v);
  void setY(double v);
  void setPosition(double x, double y);
  void setScaleX(double v);
  void setScaleY(double v);
  void setRotation(double degrees);
  // Alpha is the colour transform's alpha multiplier (setting either changes both).
  double alpha() const { return color_.alphaMultiplier; }
  void setAlpha(double v);
  bool visible() const { return visible_; }
  void setVisible(bool v);

  // The painted bounds' size in the parent's space (strokes included). Setting one changes the
  // scale so that the size becomes the value (nothing happens while the size is 0).
  double width() const;
  double height() const;
  virtual void setWidth(double w);
  virtual void setHeight(double h);

  // This object's transform (local to parent) and the product up to its root.
  Matrix matrix() const;
  Matrix concatenatedMatrix() const;

  const ColorTransform& colorTransform() const { return color_; }
  void setColorTransform(const ColorTransform& ct);
  ColorTransform concatenatedColorTransform() const;

  // Pointer flags: an object that is not mouse-enabled takes no presses itself (they pass to
  // what lies beneath; its children may still take them, see Container::mouseChildren); the
  // hand cursor shows while the pointer is over it or its children.
  bool mouseEnabled() const { return mouseEnabled_; }
  void setMouseEnabled(bool v) { mouseEnabled_ = v; }
  bool handCursor() const { return handCursor_; }
  void setHandCursor(bool v) { handCursor_ = v; }

  // Dragging through this object's stage (nothing happens while it is off the stage). See
  // Stage::startDrag; stopDrag() ends the drag only when this object is the one dragged.
  void startDrag(bool lockCenter = false, std::optional<Rect> limits = std::nullopt);
  void stopDrag();

  // The mask: only where the mask object paints is this object shown and hit. A mask object is
  // never drawn or hit itself. Passing null removes the mask.
  const std::shared_ptr<DisplayObject>& mask() const { return mask_; }
  void setMask(std::shared_ptr<DisplayObject> mask);
  bool isMask() const { return maskedObject_ != nullptr; }
  DisplayObject* maskedObject() const { return maskedObject_; }

  const FilterList& filters() const { return filters_; }
  void setFilters(FilterList filters);

  // Per-object data.
  Value prop(std::string_view key) const;
  void setProp(std::string_view key, Value v);
  bool hasProp(std::string_view key) const;
  void removeProp(std::string_view key);
  const std::map<std::string, Value, std::less<>>& props() const { return props_; }

  // Geometry. Global means the root's space (the stage's, when connected).
  Point localToGlobal(Point p) const;
  Point globalToLocal(Point p) const;
  // Painted bounds in `space`'s coordinates (null: this object's own); 0,0,0,0 when nothing is
  // painted. Strokes count with their width; invisible children count too.
  Rect bounds(const DisplayObject* space) const;
  // The pointer's position in this object's space.
  Point pointer() const;
  double mouseX() const { return pointer().x; }
  double mouseY() const { return pointer().y; }
  // Do the two objects' global bounding boxes overlap?
  bool hitTestObject(const DisplayObject& other) const;
  // Is the global point inside the global bounding box, or (shapeFlag) on painted geometry?
  bool hitTestPoint(double x, double y, bool shapeFlag = false) const;

  // The owner scope (a module): registrations made on behalf of this object belong to it.
  // Unset objects answer their nearest ancestor's.
  void setOwnerScope(std::shared_ptr<Scope> scope) { scope_ = std::move(scope); }
  std::shared_ptr<Scope> ownerScope() const;
  std::shared_ptr<Scope> listenerScope() const override { return ownerScope(); }

  // Damage tracking: the global generation at this object's last visual change.
  std::uint64_t changeGeneration() const { return generation_; }
  static std::uint64_t currentGeneration();

  // Sends `e` to this object and, when it bubbles, to each ancestor up to the root.
  void dispatchEvent(Event& e) override;
  using EventDispatcher::dispatchEvent;

  // --- For subclasses and the runtime's own walkers ---
  // Painted content of this object alone (no children), in its own space.
  virtual Box contentBox() const { return {}; }
  // Does this object's own content paint the local point?
  virtual bool contentHit(Point /*local*/) const { return false; }
  // Does this object take presses as a leaf (text fields, buttons)? Plain content (shapes,
  // bitmaps) hands the press to its nearest container.
  virtual bool takesPointer() const { return false; }
  // Does a press on this object give it the keyboard focus (editable text)?
  virtual bool acceptsFocus() const { return false; }
  // Containers answer themselves (children are reached through Container's API).
  virtual Container* asContainer() { return nullptr; }
  virtual const Container* asContainer() const { return nullptr; }
  // Painted bounds of the whole subtree through `toSpace` (local to the wanted space).
  virtual Box paintedBox(const Matrix& toSpace) const;
  // Does the subtree paint the local point? This object's own visibility is the caller's
  // concern; children's visibility and masks are honoured, pointer flags are not.
  virtual bool paintedAt(Point local) const;
  // Is a global point inside this object's mask (true without a mask)?
  bool insideMask(Point global) const;

  // Records a visual change (bumps the generation; queues the object for the stage's renderer).
  // Subclasses call it whenever what they paint changes.
  void markChanged();

  // Sends an event of `type` to every object that listens for it, wherever it is (in the tree,
  // off it, the stage): enter-frame and the application's activate/deactivate. Listeners run in
  // the order their objects first registered for the type.
  static void broadcast(std::string_view type);

 protected:
  std::shared_ptr<Scope> dispatcherScope() const override { return ownerScope(); }
  void listenerAdded(std::string_view type) override;

 private:
  friend class Container;
  friend class Stage;

  std::uint64_t id_;
  std::string name_;
  Container* parent_ = nullptr;
  Stage* stage_ = nullptr;
  double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
  bool visible_ = true;
  bool mouseEnabled_ = true;
  bool handCursor_ = false;
  bool queuedChange_ = false;  // in the stage's change list
  bool detaching_ = false;     // removal events under way
  ColorTransform color_;
  std::shared_ptr<DisplayObject> mask_;
  DisplayObject* maskedObject_ = nullptr;
  FilterList filters_;
  std::map<std::string, Value, std::less<>> props_;
  std::shared_ptr<Scope> scope_;
  std::uint64_t generation_ = 0;
};

}  // namespace lectern::rt
