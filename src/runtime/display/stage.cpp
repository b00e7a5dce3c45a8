/*
 * Runs one stage: its clock, window mapping, focus, key and text input, drag and list of changed
 * objects. A repeating loop task calls tick(), which takes the hooks and the enter-frame broadcast
 * through a fixed order of phases. Input events go to the focused object, or to the stage itself
 * when there is none. Focus, changed objects and the callbacks given to the loop and to scopes use
 * weak references, so none of them keeps an object or the stage alive.
 */
#include "runtime/display/stage.h"

#include <cmath>

#include "runtime/core/guarded.h"
#include "runtime/core/log.h"
#include "runtime/display/frame_ticker.h"

namespace lectern::rt {

// A size or rate that is not above zero, NaN included, is replaced by a default. The window starts
// at the stage's size, so the mapping begins as one to one.
Stage::Stage(double width, double height, double frameRate)
    : width_(width > 0 ? width : 1),
      height_(height > 0 ? height : 1),
      frameRate_(frameRate > 0 ? frameRate : 24),
      windowW_(width_),
      windowH_(height_) {
  setName("stage");
  stage_ = this;
  FrameTicker::attach(*this);  // playheads and frame code of the clips on this stage
}

Stage::~Stage() {
  stop();
  // The scopes may outlive the stage, so their end callbacks for its hooks are withdrawn.
  for (auto& hook : hooks_)
    if (hook.scope) hook.scope->forget(hook.token);
}

void Stage::setNominalSize(double width, double height) {
  if (!(width > 0) || !(height > 0)) return;
  width_ = width;
  height_ = height;
  markChanged();
}

void Stage::setFrameRate(double fps) {
  if (!(fps > 0) || !std::isfinite(fps) || fps == frameRate_) return;
  frameRate_ = fps;
  // The running task keeps the interval it was scheduled with, so a new rate needs a restart.
  if (running()) {
    stop();
    start();
  }
}

// --- Tick ---

Stage::HookId Stage::addTickHook(TickPhase phase, std::function<void()> fn, Scope* scope) {
  HookId id = ++nextHook_;
  // The function is held by a shared pointer so that runHooks() can keep it alive while a hook
  // removes itself.
  Hook hook{id, phase, std::make_shared<std::function<void()>>(std::move(fn)), scope, 0};
  if (scope) {
    std::weak_ptr<DisplayObject> me = self();
    hook.token = scope->onEnd([me, id] {
      if (auto s = me.lock()) static_cast<Stage&>(*s).removeTickHook(id);
    });
    // A hook for a scope that has already ended is not stored; the id returned then matches no
    // hook.
    if (scope->ended()) return id;
  }
  hooks_.push_back(std::move(hook));
  return id;
}

void Stage::removeTickHook(HookId id) {
  for (auto it = hooks_.begin(); it != hooks_.end(); ++it)
    if (it->id == id) {
      if (it->scope) it->scope->forget(it->token);
      hooks_.erase(it);
      return;
    }
}

void Stage::runHooks(TickPhase phase) {
  // Works on a copy of the list, since hooks may add or remove hooks. One added during the run
  // waits for the next run of its phase.
  std::vector<std::pair<HookId, std::shared_ptr<std::function<void()>>>> due;
  for (auto& hook : hooks_)
    if (hook.phase == phase) due.emplace_back(hook.id, hook.fn);
  for (auto& [id, fn] : due) {
    // A hook removed by an earlier one in this run must not be called: if A removes B, B is
    // skipped although it is in the copy.
    bool still = false;
    for (auto& hook : hooks_) still = still || hook.id == id;
    if (still) runGuarded(*fn);
  }
}

void Stage::tick() {
  auto keep = self();
  ++ticks_;
  // The order matters: playheads move first, enter-frame handlers then see the new frame, frame
  // code follows, and drawing comes last to show the result of all three.
  runHooks(TickPhase::Advance);
  DisplayObject::broadcast(Event::kEnterFrame);
  runHooks(TickPhase::Scripts);
  runHooks(TickPhase::Draw);
}

void Stage::start() {
  // Does nothing when already running, which prevents a second task, or when the thread has no
  // current loop.
  if (running() || !Loop::hasCurrent()) return;
  tickLoop_ = &Loop::current();
  std::weak_ptr<DisplayObject> me = self();
  tickTask_ = tickLoop_->every(frameInterval(), [me] {
    if (auto s = me.lock()) static_cast<Stage&>(*s).tick();
  });
}

void Stage::stop() {
  // Only on the loop the tick was scheduled on; the task itself holds no reference to us.
  if (tickTask_ && Loop::hasCurrent() && &Loop::current() == tickLoop_)
    tickLoop_->cancel(tickTask_);
  tickTask_ = 0;
  tickLoop_ = nullptr;
}

// --- Window mapping ---

void Stage::setWindowSize(double width, double height) {
  if (!(width > 0) || !(height > 0)) return;
  windowW_ = width;
  windowH_ = height;
  markChanged();
}

Point Stage::windowToStage(Point w) const {
  // With a stage 800 wide in a window 1600 wide, window x 400 becomes 400 * 800 / 1600 = 200. Each
  // axis scales on its own.
  return {w.x * width_ / windowW_, w.y * height_ / windowH_};
}

Point Stage::stageToWindow(Point s) const {
  return {s.x * windowW_ / width_, s.y * windowH_ / height_};
}

// --- Focus ---

DisplayObject* Stage::focus() const {
  auto f = focus_.lock();
  return f && f->stage() == this ? f.get() : nullptr;
}

void Stage::setFocus(DisplayObject* object) {
  // An object that is not on this stage counts as null, so asking for it clears the focus.
  if (object && object->stage() != this) object = nullptr;
  DisplayObject* old = focus();
  if (old == object) return;
  auto keepOld = old ? old->self() : nullptr;
  // Changed before the events, so focus-out handlers already see the new focus.
  focus_ = object ? object->self() : std::weak_ptr<DisplayObject>{};
  if (old) {
    Event out(Event::kFocusOut, true);
    out.relatedObject = object;
    old->dispatchEvent(out);
  }
  // A focus-out handler may have moved the focus on or removed the object; it then gets no
  // focus-in.
  if (object && focus() == object) {
    Event in(Event::kFocusIn, true);
    in.relatedObject = old;
    object->dispatchEvent(in);
  }
}

void Stage::keyDown(const KeyInput& key) {
  dispatchKey(Event::kKeyDown, key);
}

void Stage::keyUp(const KeyInput& key) {
  dispatchKey(Event::kKeyUp, key);
}

// Keys go to the focus, or to the stage when nothing has it.
void Stage::dispatchKey(std::string_view type, const KeyInput& key) {
  DisplayObject* target = focus();
  if (!target) target = this;
  Event e(type, true);
  e.keyCode = key.keyCode;
  e.charCode = key.charCode;
  e.shiftKey = key.shift;
  e.ctrlKey = key.ctrl;
  e.altKey = key.alt;
  target->dispatchEvent(e);
}

void Stage::textInput(const std::string& text) {
  DisplayObject* target = focus();
  if (!target) target = this;
  Event e(Event::kTextInput, true);
  e.text = text;
  target->dispatchEvent(e);
}

void Stage::textComposition(const std::string& text) {
  DisplayObject* target = focus();
  if (!target) target = this;
  Event e(Event::kTextComposition, true);
  e.text = text;
  target->dispatchEvent(e);
}

void Stage::setApplicationActive(bool active) {
  // Repeated reports of the same state send no events.
  if (active == active_) return;
  active_ = active;
  auto type = active ? Event::kActivate : Event::kDeactivate;
  DisplayObject::broadcast(type);
  application_.dispatchEvent(type);
}

// --- Drag ---

void Stage::startDrag(DisplayObject& object, bool lockCenter, std::optional<Rect> limits,
                      std::shared_ptr<Scope> scope) {
  if (object.stage() != this) {
    log("Error: startDrag on an object that is not on the stage: " + object.name());
    return;
  }
  // Without a scope from the caller, the drag is tied to the one that owns the object.
  if (!scope) scope = object.ownerScope();
  drag_.start(object, pointer_, lockCenter, limits, std::move(scope));
}

void Stage::stopDrag(const DisplayObject* object) {
  // Stops the drag only if it is moving this very object; null stops nothing.
  if (object && drag_.object() == object) drag_.stop();
}

void Stage::stopAnyDrag() {
  drag_.stop();
}

// --- Changes ---

void Stage::noteChanged(DisplayObject& object) {
  std::weak_ptr<DisplayObject> w = object.self();
  // An object that cannot be referenced weakly is not queued. Its flag is cleared so that it is
  // not left marked as queued.
  if (w.expired()) {
    object.queuedChange_ = false;
    return;
  }
  changed_.push_back(std::move(w));
}

std::vector<std::weak_ptr<DisplayObject>> Stage::takeChanged() {
  auto out = std::move(changed_);
  changed_.clear();
  // Clearing the flags marks the objects as no longer queued. Entries whose object has died stay
  // in the result, so the caller must lock each one and check it.
  for (auto& w : out)
    if (auto o = w.lock()) o->queuedChange_ = false;
  return out;
}

}  // namespace lectern::rt
