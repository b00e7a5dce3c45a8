#pragma once
// A display object with children, drawn bottom (index 0) to top.
//
// Adding a child that has a parent takes it from there first; adding it again to the same
// container moves it to the top (or to the given index) without removal events. When the
// container is on the stage, an added child's subtree gets addedToStage at once, in tree order,
// and a removed child's subtree gets removedFromStage at once, while it is still attached. A
// removed child stays alive until the current loop task has ended.
//
// Mistakes in the calls (no child, a child of another container, an index out of range, a
// child that would contain its own parent) are written to the debug log and change nothing,
// except an out-of-range index on add, which is clamped.
//
// A container may carry a vector drawing of its own (graphics()), painted below its children;
// it counts in the container's bounds, hit tests and picking as its own content.
#include <memory>
#include <string_view>
#include <vector>

#include "runtime/display/display_object.h"
#include "runtime/display/graphics.h"

namespace lectern::rt {

class Container : public DisplayObject {
 public:
  Container() = default;
  ~Container() override;

  int numChildren() const { return static_cast<int>(children_.size()); }
  // Null when out of range.
  std::shared_ptr<DisplayObject> childAt(int index) const;
  // The first direct child with this instance name (bottom up), or null.
  std::shared_ptr<DisplayObject> childByName(std::string_view name) const;
  template <class T>
  std::shared_ptr<T> childAs(std::string_view name) const {
    return std::dynamic_pointer_cast<T>(childByName(name));
  }
  // Index of a direct child, or -1.
  int indexOf(const DisplayObject* child) const;
  // Is `object` this container or one of its descendants?
  bool contains(const DisplayObject* object) const;

  // On top. Returns the child (null when nothing was added).
  template <class T>
  std::shared_ptr<T> addChild(std::shared_ptr<T> child) {
    return insert(child, numChildren(), true) ? child : nullptr;
  }
  // At `index` (0 is the bottom); an index past the end adds on top.
  template <class T>
  std::shared_ptr<T> addChildAt(std::shared_ptr<T> child, int index) {
    return insert(child, index, false) ? child : nullptr;
  }
  // Returns the removed child (null when it was not a child here).
  std::shared_ptr<DisplayObject> removeChild(const DisplayObject* child);
  std::shared_ptr<DisplayObject> removeChild(const std::shared_ptr<DisplayObject>& child) {
    return removeChild(child.get());
  }
  std::shared_ptr<DisplayObject> removeChildAt(int index);
  // Moves a child to `index` (0 .. numChildren() - 1).
  void setChildIndex(const DisplayObject* child, int index);
  void setChildIndex(const std::shared_ptr<DisplayObject>& child, int index) {
    setChildIndex(child.get(), index);
  }

  // Bottom to top, for walkers (renderer, picking). Do not hold on to the reference across
  // calls that change the children.
  const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }

  // Do the children take the pointer? When false, a hit on any child counts as a hit on this
  // container (which takes it if it is mouse-enabled).
  bool mouseChildren() const { return mouseChildren_; }
  void setMouseChildren(bool v) { mouseChildren_ = v; }

  // The container's own drawing, made on first use.
  Graphics& graphics();
  // The drawing when one was made, else null (for walkers that must not make one).
  const Graphics* drawing() const { return graphics_.get(); }

  Box contentBox() const override;
  bool contentHit(Point local) const override;
  Box paintedBox(const Matrix& toSpace) const override;
  bool paintedAt(Point local) const override;
  Container* asContainer() override { return this; }
  const Container* asContainer() const override { return this; }

 protected:
  // Takes a child out without any event (the timeline uses the evented removeChild; this is
  // for moving a child that is already being removed).
  void detach(const DisplayObject* child);

 private:
  friend class Stage;
  static void collectSubtree(DisplayObject& top, std::vector<std::shared_ptr<DisplayObject>>& out);
  static void setStageOfSubtree(DisplayObject& top, Stage* stage);
  bool insert(const std::shared_ptr<DisplayObject>& child, int index, bool onTop);

  std::vector<std::shared_ptr<DisplayObject>> children_;
  std::unique_ptr<Graphics> graphics_;
  bool mouseChildren_ = true;
};

}  // namespace lectern::rt
