/*
 * Keeps three things in step when the tree changes: the children_ vector, each child's parent_ and
 * the stage_ of its whole subtree. Children go in through insert() and out through removeChild()
 * and detach(). Added events come after the links are made and removal events before they are cut,
 * so handlers start from an attached tree. Handlers may change the tree themselves, which is why
 * shared pointers are held and parent and stage are checked again after dispatching. Bounds and
 * hit tests join the container's own drawing with its children.
 */
#include "runtime/display/container.h"

#include <algorithm>

#include "runtime/core/log.h"
#include "runtime/core/loop.h"
#include "runtime/display/stage.h"

namespace lectern::rt {
namespace {

// Freed only after the event being handled has ended, so handlers up the stack never see it go.
void keepUntilTaskEnd(const std::shared_ptr<DisplayObject>& object) {
  if (object && Loop::hasCurrent()) Loop::current().keepUntilTaskEnd(object);
}

}  // namespace

Container::~Container() {
  // Children that live on (held elsewhere) must not point at us, nor at a stage going away.
  for (auto& child : children_) {
    child->parent_ = nullptr;
    setStageOfSubtree(*child, nullptr);
  }
}

std::shared_ptr<DisplayObject> Container::childAt(int index) const {
  if (index < 0 || index >= numChildren()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

std::shared_ptr<DisplayObject> Container::childByName(std::string_view name) const {
  for (auto& child : children_)
    if (child->name() == name) return child;
  return nullptr;
}

int Container::indexOf(const DisplayObject* child) const {
  for (std::size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == child) return static_cast<int>(i);
  return -1;
}

bool Container::contains(const DisplayObject* object) const {
  for (const DisplayObject* node = object; node; node = node->parent_)
    if (node == this) return true;
  return false;
}

void Container::collectSubtree(DisplayObject& top,
                               std::vector<std::shared_ptr<DisplayObject>>& out) {
  // The list owns its nodes, so a handler that takes one out of the tree cannot free it while the
  // list is walked. Parents come before their children.
  out.push_back(top.self());
  if (auto* c = top.asContainer())
    for (auto& child : c->children_) collectSubtree(*child, out);
}

void Container::setStageOfSubtree(DisplayObject& top, Stage* stage) {
  if (top.stage_ != stage) top.queuedChange_ = false;  // the new stage has not seen it yet
  top.stage_ = stage;
  if (auto* c = top.asContainer())
    for (auto& child : c->children_) setStageOfSubtree(*child, stage);
}

bool Container::insert(const std::shared_ptr<DisplayObject>& child, int index, bool onTop) {
  if (!child) {
    log("Error: addChild with no object");
    return false;
  }
  // Finding the child among this container's ancestors means that adding it would close a loop,
  // and walks along parent_ would not end.
  if (child.get() == this || (child->asContainer() && child->asContainer()->contains(this))) {
    log("Error: addChild would put " + child->name() + " inside itself");
    return false;
  }
  if (child->parent_ == this) {
    // Already here: only the stacking order changes.
    int from = indexOf(child.get());
    // With children A, B, C, adding A again on top gives from 0, to 2 and the order B, C, A.
    int to = onTop ? numChildren() - 1 : std::clamp(index, 0, numChildren() - 1);
    if (from != to) setChildIndex(child.get(), to);
    return true;
  }
  if (Container* old = child->parent_) {
    old->removeChild(child.get());
    // Still attached: its removal events are under way further up the stack (or a handler put
    // it somewhere else); take it out quietly.
    if (child->parent_) child->parent_->detach(child.get());
  }
  // Checked only now, as removal handlers above may have changed this container's children.
  // addChildAt with index 9 and 3 children logs an error and inserts at 3, on top.
  if (index < 0 || index > numChildren()) {
    if (!onTop) log("Error: addChildAt index " + std::to_string(index) + " out of range");
    index = std::clamp(index, 0, numChildren());
  }
  children_.insert(children_.begin() + index, child);
  child->parent_ = this;
  markChanged();
  if (stage_) setStageOfSubtree(*child, stage_);
  // Must follow setStageOfSubtree(), which clears queuedChange_ when the stage changes.
  child->markChanged();

  child->dispatchEvent(Event::kAdded, true);
  // A handler of the added event may have taken the child out again; then no addedToStage is sent
  // from here.
  if (stage_ && child->parent_ == this) {
    std::vector<std::shared_ptr<DisplayObject>> subtree;
    collectSubtree(*child, subtree);
    Stage* stage = stage_;
    for (auto& node : subtree)
      if (node->stage_ == stage) node->dispatchEvent(Event::kAddedToStage);
  }
  return true;
}

std::shared_ptr<DisplayObject> Container::removeChild(const DisplayObject* child) {
  int index = indexOf(child);
  if (index < 0) {
    log("Error: removeChild of an object that is not a child of " + name());
    return nullptr;
  }
  auto keep = children_[static_cast<std::size_t>(index)];
  // Reached when a removal handler removes the same child again; without it the events would be
  // sent twice and could recurse without end.
  if (keep->detaching_) return keep;  // its removal is already under way
  keep->detaching_ = true;
  keep->dispatchEvent(Event::kRemoved, true);
  if (keep->stage_) {
    // Still attached while the subtree hears it: parent chain and stage intact.
    std::vector<std::shared_ptr<DisplayObject>> subtree;
    collectSubtree(*keep, subtree);
    for (auto& node : subtree)
      if (node->stage_) node->dispatchEvent(Event::kRemovedFromStage);
  }
  keep->detaching_ = false;
  // A handler may have moved the child elsewhere, and its new place is then left alone.
  if (keep->parent_ == this) detach(keep.get());
  return keep;
}

std::shared_ptr<DisplayObject> Container::removeChildAt(int index) {
  auto child = childAt(index);
  if (!child) {
    log("Error: removeChildAt index " + std::to_string(index) + " out of range");
    return nullptr;
  }
  return removeChild(child.get());
}

void Container::detach(const DisplayObject* child) {
  int index = indexOf(child);
  if (index < 0) return;
  // This copy keeps the child alive past the erase, until the loop's deferred list takes it over.
  auto keep = children_[static_cast<std::size_t>(index)];
  keep->markChanged();  // queued while still on the stage, so the renderer clears its place
  children_.erase(children_.begin() + index);
  keep->parent_ = nullptr;
  setStageOfSubtree(*keep, nullptr);
  markChanged();
  keepUntilTaskEnd(keep);
}

void Container::setChildIndex(const DisplayObject* child, int index) {
  int from = indexOf(child);
  if (from < 0) {
    log("Error: setChildIndex of an object that is not a child of " + name());
    return;
  }
  if (index < 0 || index >= numChildren()) {
    log("Error: setChildIndex index " + std::to_string(index) + " out of range");
    return;
  }
  if (from == index) return;
  auto keep = children_[static_cast<std::size_t>(from)];
  children_.erase(children_.begin() + from);
  // The index is the place after the move: moving A to 2 in A, B, C, D first leaves B, C, D, then
  // gives B, C, A, D.
  children_.insert(children_.begin() + index, keep);
  markChanged();
}

Graphics& Container::graphics() {
  if (!graphics_) graphics_ = std::make_unique<Graphics>([this] { markChanged(); });
  return *graphics_;
}

Box Container::contentBox() const {
  // Own drawing only; the children join in paintedBox().
  return graphics_ ? graphics_->bounds() : Box{};
}

bool Container::contentHit(Point local) const {
  return graphics_ && graphics_->hitTest(local);
}

Box Container::paintedBox(const Matrix& toSpace) const {
  Box box = DisplayObject::paintedBox(toSpace);
  // The child's coordinates go through its own matrix first, then through toSpace.
  for (auto& child : children_) box.add(child->paintedBox(toSpace * child->matrix()));
  return box;
}

bool Container::paintedAt(Point local) const {
  if (contentHit(local)) return true;
  for (auto& child : children_) {
    if (!child->visible() || child->isMask()) continue;
    // Takes the point into the child's coordinates: for a child merely shifted by (100, 50), the
    // point (120, 60) becomes (20, 10).
    Point childLocal = child->matrix().inverted().apply(local);
    if (!child->paintedAt(childLocal)) continue;
    // The mask test gets the point in global coordinates, not in the child's.
    if (child->mask() && !child->insideMask(localToGlobal(local))) continue;
    return true;
  }
  return false;
}

}  // namespace lectern::rt
