/*
 * Implements the tree node's transform, masking, hit tests, change tracking and event dispatch.
 * Setters that alter the picture compare first and end in markChanged(), which stamps a
 * process-wide generation and queues the object on its stage once. Geometry queries build a matrix
 * by walking the parent chain and pass it to paintedBox() or paintedAt(), which subclasses may
 * override. Events take one of two paths: dispatchEvent() goes from the target towards the root,
 * while broadcast() uses per-type lists that listenerAdded() fills.
 */
#include "runtime/display/display_object.h"

#include <cmath>
#include <utility>
#include <vector>

#include "runtime/core/log.h"
#include "runtime/display/container.h"
#include "runtime/display/stage.h"

namespace lectern::rt {
namespace {

std::uint64_t g_nextId = 0;
std::uint64_t g_generation = 0;

// Objects that listen for a broadcast type, in the order they first registered for it. The
// life token tells whether the object still exists; entries whose object no longer listens are
// dropped at the next broadcast.
struct BroadcastEntry {
  std::weak_ptr<const void> life;
  DisplayObject* object;
};
// The function-local static is built on first use, so a listener registered during static
// initialisation already finds it.
std::vector<std::pair<std::string, std::vector<BroadcastEntry>>>& broadcastLists() {
  static std::vector<std::pair<std::string, std::vector<BroadcastEntry>>> lists;
  return lists;
}

bool isBroadcastType(std::string_view type) {
  return type == Event::kEnterFrame || type == Event::kActivate || type == Event::kDeactivate;
}

std::vector<BroadcastEntry>& broadcastList(std::string_view type) {
  auto& lists = broadcastLists();
  for (auto& [name, list] : lists)
    if (name == type) return list;
  lists.emplace_back(std::string(type), std::vector<BroadcastEntry>{});
  return lists.back().second;
}

// Maps an angle into (-180, 180]. fmod keeps the sign of its input, so both sides need a
// correction: 270 becomes -90, -190 becomes 170, and -180 becomes 180.
double normalizedDegrees(double deg) {
  double r = std::fmod(deg, 360.0);
  if (r > 180) r -= 360;
  if (r <= -180) r += 360;
  return r;
}

}  // namespace

DisplayObject::DisplayObject() : id_(++g_nextId), name_("instance" + std::to_string(id_)) {}

DisplayObject::~DisplayObject() {
  // The mask is shared and may outlive this object, so its plain back pointer has to be cleared
  // here.
  if (mask_) mask_->maskedObject_ = nullptr;
}

DisplayObject& DisplayObject::root() {
  DisplayObject* node = this;
  while (node->parent_) node = node->parent_;
  return *node;
}

// --- Transform ---

void DisplayObject::setX(double v) {
  if (!std::isfinite(v) || v == x_) return;
  x_ = v;
  markChanged();
}

void DisplayObject::setY(double v) {
  if (!std::isfinite(v) || v == y_) return;
  y_ = v;
  markChanged();
}

// Each coordinate is checked on its own: a non-finite x leaves x as it was while y still applies.
void DisplayObject::setPosition(double x, double y) {
  setX(x);
  setY(y);
}

void DisplayObject::setScaleX(double v) {
  if (!std::isfinite(v) || v == scaleX_) return;
  scaleX_ = v;
  markChanged();
}

void DisplayObject::setScaleY(double v) {
  if (!std::isfinite(v) || v == scaleY_) return;
  scaleY_ = v;
  markChanged();
}

void DisplayObject::setRotation(double degrees) {
  if (!std::isfinite(degrees)) return;
  double r = normalizedDegrees(degrees);
  // The comparison uses the normalised angle, so setting 360 on an unrotated object is no change.
  if (r == rotation_) return;
  rotation_ = r;
  markChanged();
}

void DisplayObject::setAlpha(double v) {
  if (std::isnan(v) || v == color_.alphaMultiplier) return;
  color_.alphaMultiplier = v;
  markChanged();
}

void DisplayObject::setVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  markChanged();
}

double DisplayObject::width() const {
  return paintedBox(matrix()).rect().width;
}
double DisplayObject::height() const {
  return paintedBox(matrix()).rect().height;
}

// The size is measured in the parent's space, the scale applies in the object's own: scale the
// axis so that the own-space extent times the scale gives the wanted size.
void DisplayObject::setWidth(double w) {
  if (!std::isfinite(w)) return;
  double own = paintedBox(Matrix{}).rect().width;
  if (own <= 0) return;
  // The sign of the current scale is kept, so a mirrored object stays mirrored: with an own width
  // of 50 and scaleX -1, setWidth(100) gives scaleX -2.
  setScaleX((scaleX_ < 0 ? -w : w) / own);
}

void DisplayObject::setHeight(double h) {
  if (!std::isfinite(h)) return;
  double own = paintedBox(Matrix{}).rect().height;
  if (own <= 0) return;
  setScaleY((scaleY_ < 0 ? -h : h) / own);
}

Matrix DisplayObject::matrix() const {
  return Matrix::compose(x_, y_, scaleX_, scaleY_, rotation_);
}

Matrix DisplayObject::concatenatedMatrix() const {
  Matrix m = matrix();
  // Each ancestor's matrix goes on the left: a point passes through this object's own transform
  // first and the root's last.
  for (const DisplayObject* p = parent_; p; p = p->parent_) m = p->matrix() * m;
  return m;
}

void DisplayObject::setColorTransform(const ColorTransform& ct) {
  if (ct == color_) return;
  color_ = ct;
  markChanged();
}

ColorTransform DisplayObject::concatenatedColorTransform() const {
  ColorTransform ct = color_;
  for (const DisplayObject* p = parent_; p; p = p->parent_) ct = p->color_.concat(ct);
  return ct;
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> mask) {
  if (mask.get() == this) {
    log("Error: an object cannot mask itself");
    return;
  }
  // Past this check a mask already in use belongs to some other object, because mask_ and
  // maskedObject_ are always set and cleared as a pair.
  if (mask == mask_) return;
  if (mask_) {
    mask_->maskedObject_ = nullptr;
    mask_->markChanged();
  }
  if (mask && mask->maskedObject_) {
    // A mask serves one object at a time: it leaves its previous one.
    DisplayObject* previous = mask->maskedObject_;
    // The parameter still holds a reference, so the mask survives its previous owner letting go.
    previous->mask_.reset();
    previous->markChanged();
  }
  mask_ = std::move(mask);
  if (mask_) {
    mask_->maskedObject_ = this;
    mask_->markChanged();
  }
  markChanged();
}

void DisplayObject::setFilters(FilterList filters) {
  if (filters == filters_) return;
  filters_ = std::move(filters);
  markChanged();
}

// --- Property bag ---

Value DisplayObject::prop(std::string_view key) const {
  // The map's transparent comparator allows lookup by string_view; a std::string is built only
  // when setProp() inserts a new key.
  auto it = props_.find(key);
  // A missing key reads as a default Value; hasProp() tells it apart from a stored one.
  return it == props_.end() ? Value{} : it->second;
}

void DisplayObject::setProp(std::string_view key, Value v) {
  auto it = props_.find(key);
  if (it == props_.end())
    props_.emplace(std::string(key), std::move(v));
  else
    it->second = std::move(v);
}

bool DisplayObject::hasProp(std::string_view key) const {
  return props_.find(key) != props_.end();
}

void DisplayObject::removeProp(std::string_view key) {
  auto it = props_.find(key);
  if (it != props_.end()) props_.erase(it);
}

// --- Geometry ---

Point DisplayObject::localToGlobal(Point p) const {
  return concatenatedMatrix().apply(p);
}
Point DisplayObject::globalToLocal(Point p) const {
  return concatenatedMatrix().inverted().apply(p);
}

Rect DisplayObject::bounds(const DisplayObject* space) const {
  // Goes up from this object to the root, then down into `space` through the inverse of its
  // matrix. Both objects need to share a root for the result to relate them.
  Matrix toSpace = space ? space->concatenatedMatrix().inverted() * concatenatedMatrix() : Matrix{};
  return paintedBox(toSpace).rect();
}

Point DisplayObject::pointer() const {
  // Off the stage there is no current pointer to ask for, so the last known position is used.
  Point global = stage_ ? stage_->pointerPosition() : Stage::lastPointerPosition();
  return globalToLocal(global);
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
  Box a = paintedBox(concatenatedMatrix());
  Box b = other.paintedBox(other.concatenatedMatrix());
  if (a.empty() || b.empty()) return false;
  return a.rect().intersects(b.rect());
}

bool DisplayObject::hitTestPoint(double x, double y, bool shapeFlag) const {
  Point global{x, y};
  // The mask is tested with the global point, since it has its own place in the tree; the content
  // is tested in this object's space.
  if (shapeFlag) return insideMask(global) && paintedAt(globalToLocal(global));
  Box box = paintedBox(concatenatedMatrix());
  return !box.empty() && box.contains(global);
}

Box DisplayObject::paintedBox(const Matrix& toSpace) const {
  return toSpace.applyBox(contentBox());
}

bool DisplayObject::paintedAt(Point local) const {
  return contentHit(local);
}

bool DisplayObject::insideMask(Point global) const {
  if (!mask_) return true;
  return mask_->paintedAt(mask_->globalToLocal(global));
}

// --- Scope ---

std::shared_ptr<Scope> DisplayObject::ownerScope() const {
  for (const DisplayObject* p = this; p; p = p->parent_)
    if (p->scope_) return p->scope_;
  return nullptr;
}

// --- Changes ---

std::uint64_t DisplayObject::currentGeneration() {
  return g_generation;
}

void DisplayObject::markChanged() {
  // The stamp is taken even off the stage and on repeated changes, so generations grow with every
  // change in the process.
  generation_ = ++g_generation;
  // While the flag is set, further changes do not queue the object again.
  if (stage_ && !queuedChange_) {
    queuedChange_ = true;
    stage_->noteChanged(*this);
  }
}

// --- Drag ---

void DisplayObject::startDrag(bool lockCenter, std::optional<Rect> limits) {
  if (!stage_) {
    log("Error: startDrag on an object that is not on the stage: " + name_);
    return;
  }
  stage_->startDrag(*this, lockCenter, limits);
}

void DisplayObject::stopDrag() {
  if (stage_) stage_->stopDrag(this);
}

// --- Events ---

void DisplayObject::dispatchEvent(Event& e) {
  e.target_ = this;
  e.sender_ = this;
  if (!e.bubbles()) {
    // Holds a reference so that a listener dropping the last outside one does not destroy this
    // object during delivery.
    auto keep = self();
    e.currentTarget_ = this;
    deliver(e);
    return;
  }
  // The path is fixed when the event starts; each node's listeners are read when it gets there.
  std::vector<std::pair<DisplayObject*, std::shared_ptr<DisplayObject>>> path;
  // The shared pointers keep each node alive until the walk ends, even when a listener takes it
  // out of the tree.
  for (DisplayObject* node = this; node; node = node->parent_)
    path.emplace_back(node, node->self());
  for (auto& [node, keep] : path) {
    if (e.propagationStopped()) break;
    e.currentTarget_ = node;
    node->deliver(e);
  }
}

void DisplayObject::listenerAdded(std::string_view type) {
  if (!isBroadcastType(type)) return;
  auto& list = broadcastList(type);
  for (auto& entry : list)
    if (entry.object == this && !entry.life.expired()) return;
  list.push_back({lifeToken(), this});
}

void DisplayObject::broadcast(std::string_view type) {
  auto& list = broadcastList(type);
  // Drop objects that are gone or no longer listen; then deliver to a snapshot, so listeners
  // that register during the broadcast hear the next one.
  std::erase_if(list, [&](const BroadcastEntry& entry) {
    // The order matters: the object pointer may be followed only after its life token proves it
    // still exists.
    return entry.life.expired() || !entry.object->hasListener(type);
  });
  // The snapshot also keeps the loop independent of the shared lists, which may reallocate when a
  // listener registers.
  std::vector<std::pair<std::weak_ptr<const void>, DisplayObject*>> due;
  due.reserve(list.size());
  for (auto& entry : list) due.emplace_back(entry.life, entry.object);
  for (auto& [life, object] : due) {
    // An earlier listener in this same broadcast may have freed the object.
    if (life.expired()) continue;
    auto keep = object->self();
    Event e(type);
    e.target_ = object;
    e.sender_ = object;
    e.currentTarget_ = object;
    object->deliver(e);
  }
}

double Event::localX() const {
  // Converted on each call, so the value follows currentTarget as the event bubbles; without one
  // the stage coordinate is returned.
  return currentTarget_ ? currentTarget_->globalToLocal({stageX, stageY}).x : stageX;
}
double Event::localY() const {
  return currentTarget_ ? currentTarget_->globalToLocal({stageX, stageY}).y : stageY;
}

}  // namespace lectern::rt
