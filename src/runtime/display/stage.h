#pragma once
// The root of the display tree: nominal size and frame rate, the frame tick, pointer and key
// input, keyboard focus, dragging, the pointer's look and what the renderer needs to know.
//
// One tick (at the frame rate, on the loop):
//   1. Advance hooks: playheads move and the new frames' children are built;
//   2. enter-frame is broadcast to every listener;
//   3. Script hooks: frame scripts and frame actions of the frames reached;
//   4. Draw hooks: the renderer draws what changed.
// Backends turn window input into the pointer*/key*/text calls below, each inside a loop task
// (Loop::runTask), in stage units (windowToStage maps window pixels with exact-fit scaling).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/core/loop.h"
#include "runtime/core/scope.h"
#include "runtime/display/container.h"
#include "runtime/display/drag.h"

namespace lectern::rt {

class Stage : public Container {
 public:
  Stage(double width, double height, double frameRate);
  ~Stage() override;
  static std::shared_ptr<Stage> create(double width, double height, double frameRate) {
    return std::make_shared<Stage>(width, height, frameRate);
  }

  // The nominal size, whatever the window's size.
  double stageWidth() const { return width_; }
  double stageHeight() const { return height_; }
  void setNominalSize(double width, double height);
  double frameRate() const { return frameRate_; }
  void setFrameRate(double fps);
  double frameInterval() const { return 1000.0 / frameRate_; }

  // --- The frame tick ---
  enum class TickPhase { Advance, Scripts, Draw };
  using HookId = std::uint64_t;
  // Runs `fn` in the given phase of every tick, in registration order; a hook that throws is
  // logged and the tick goes on. With a scope, ending the scope removes the hook.
  HookId addTickHook(TickPhase phase, std::function<void()> fn, Scope* scope = nullptr);
  void removeTickHook(HookId id);
  // Starts ticking on the current loop at the frame rate (the first tick one interval later).
  void start();
  void stop();
  bool running() const { return tickTask_ != 0; }
  // One tick now (tests and backends may call it directly).
  void tick();
  std::uint64_t tickCount() const { return ticks_; }

  // --- Window mapping (exact fit: stretched both ways, aspect ratio not kept) ---
  void setWindowSize(double width, double height);
  double windowWidth() const { return windowW_; }
  double windowHeight() const { return windowH_; }
  Point windowToStage(Point window) const;
  Point stageToWindow(Point stage) const;
  bool fullScreen() const { return fullScreen_; }
  void setFullScreen(bool on) { fullScreen_ = on; }

  // --- Pointer input (stage units) ---
  void pointerMove(Point p);
  void pointerDown(Point p);
  void pointerUp(Point p);
  void pointerLeave();
  // The press in progress ended out of the stage's sight (its release went to a dialog that held
  // the loop, and was dropped): the stage forgets it, and the pressed object hears
  // releaseOutside, as when a release lands elsewhere. Nothing else hears of it.
  void pointerCancel();
  Point pointerPosition() const { return pointer_; }
  bool pointerDownNow() const { return buttonDown_; }
  // The pointer position of the stage that saw input last (for objects off every stage).
  static Point lastPointerPosition();
  // The object that takes the pointer at a stage point (this stage when nothing else does).
  DisplayObject* objectAt(Point p);
  // The object under the pointer after the last input (may be null before any input).
  DisplayObject* objectUnderPointer() const;
  // Does the hand cursor show (the object under the pointer or an ancestor asks for it)?
  bool handCursorShown() const;
  // The system pointer's visibility (the backend shows or hides it).
  bool pointerVisible() const { return pointerVisible_; }
  void setPointerVisible(bool v) { pointerVisible_ = v; }

  // --- Keys, text and focus ---
  struct KeyInput {
    int keyCode = 0;
    std::uint32_t charCode = 0;
    bool shift = false, ctrl = false, alt = false;
  };
  void keyDown(const KeyInput& key);
  void keyUp(const KeyInput& key);
  void textInput(const std::string& text);
  // An input method's composition in progress (shown in place by an input field).
  void textComposition(const std::string& text);
  // Key and text events go to the focus (then bubble to the stage); to the stage without one.
  DisplayObject* focus() const;
  // Moves the focus, with focusOut to the old and focusIn to the new (both bubble). Null clears.
  void setFocus(DisplayObject* object);

  // --- Application focus ---
  // Broadcasts activate or deactivate to every display object that listens for it, then sends
  // it to the application's dispatcher (only on a change).
  void setApplicationActive(bool active);
  bool applicationActive() const { return active_; }
  // The application as an event source (activate, deactivate). A module's listeners on it
  // belong to the module's scope like those on the stage.
  EventDispatcher& application() { return application_; }

  // --- Dragging (see drag.h) ---
  // The drag belongs to `scope` (by default the object's owner scope): ending it ends the drag.
  void startDrag(DisplayObject& object, bool lockCenter, std::optional<Rect> limits,
                 std::shared_ptr<Scope> scope = nullptr);
  // Ends the drag when `object` is the one dragged; otherwise the current drag goes on.
  void stopDrag(const DisplayObject* object);
  // Ends whatever drag is under way.
  void stopAnyDrag();
  DisplayObject* dragged() const { return drag_.object(); }

  // --- For the renderer ---
  // Asks for a draw right after the current task instead of at the next tick.
  void requestRedraw() { redrawRequested_ = true; }
  // True once after requestRedraw() (the backend's after-task hook asks).
  bool takeRedrawRequest() { return std::exchange(redrawRequested_, false); }
  // Objects changed since the last call (connected when they changed; some may be gone or off
  // the stage by now, whose old place must be cleared).
  std::vector<std::weak_ptr<DisplayObject>> takeChanged();
  bool hasChanges() const { return !changed_.empty(); }

 private:
  void dispatchKey(std::string_view type, const KeyInput& key);
  friend class DisplayObject;
  struct Hook {
    HookId id;
    TickPhase phase;
    std::shared_ptr<std::function<void()>> fn;
    Scope* scope;
    Scope::Token token;
  };

  void noteChanged(DisplayObject& object);
  void runHooks(TickPhase phase);
  void schedule();
  void trackPointer(Point p);
  void sendPointerEvent(DisplayObject& target, std::string_view type,
                        DisplayObject* related = nullptr);
  void updateOver(DisplayObject* now);

  double width_, height_, frameRate_;
  double windowW_, windowH_;
  bool fullScreen_ = false;
  std::vector<Hook> hooks_;
  HookId nextHook_ = 0;
  TaskId tickTask_ = 0;
  Loop* tickLoop_ = nullptr;
  std::uint64_t ticks_ = 0;

  Point pointer_;
  bool buttonDown_ = false;
  std::weak_ptr<DisplayObject> over_;
  std::weak_ptr<DisplayObject> pressed_;
  bool pointerVisible_ = true;
  std::weak_ptr<DisplayObject> focus_;
  bool active_ = true;
  EventDispatcher application_;
  Drag drag_;
  bool redrawRequested_ = false;
  std::vector<std::weak_ptr<DisplayObject>> changed_;
};

}  // namespace lectern::rt
