#pragma once
// An event travelling through the display tree or sent by any other dispatcher.
//
// Display events go to the target, then (when they bubble) to each ancestor up to the stage;
// currentTarget names the node whose listeners are running. Pointer events carry the stage
// point; localX/localY give it in currentTarget's space. Other dispatchers (sound channels,
// loaders, the application) deliver to themselves only; subclasses of Event carry their data.
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/display/geometry.h"

namespace lectern::rt {

class DisplayObject;
class EventDispatcher;

class Event {
 public:
  // Types the runtime sends. Any other name is a custom event.
  static constexpr std::string_view kAdded = "added";                // bubbles
  static constexpr std::string_view kRemoved = "removed";            // bubbles
  static constexpr std::string_view kAddedToStage = "addedToStage";  // each node of the subtree
  static constexpr std::string_view kRemovedFromStage = "removedFromStage";
  static constexpr std::string_view kEnterFrame = "enterFrame";  // broadcast to every listener
  static constexpr std::string_view kMouseDown = "mouseDown";
  static constexpr std::string_view kMouseUp = "mouseUp";
  static constexpr std::string_view kMouseMove = "mouseMove";
  static constexpr std::string_view kMouseOver = "mouseOver";
  static constexpr std::string_view kMouseOut = "mouseOut";
  static constexpr std::string_view kClick = "click";
  static constexpr std::string_view kReleaseOutside = "releaseOutside";  // to the press target
  static constexpr std::string_view kMouseLeave = "mouseLeave";  // the pointer left the stage
  static constexpr std::string_view kKeyDown = "keyDown";
  static constexpr std::string_view kKeyUp = "keyUp";
  static constexpr std::string_view kTextInput = "textInput";
  static constexpr std::string_view kFocusIn = "focusIn";
  static constexpr std::string_view kFocusOut = "focusOut";
  static constexpr std::string_view kActivate = "activate";      // application gained focus
  static constexpr std::string_view kDeactivate = "deactivate";  // application lost focus
  static constexpr std::string_view kComplete = "complete";

  explicit Event(std::string_view type, bool bubbles = false) : type_(type), bubbles_(bubbles) {}
  virtual ~Event() = default;
  Event(const Event&) = default;
  Event& operator=(const Event&) = default;

  const std::string& type() const { return type_; }
  bool bubbles() const { return bubbles_; }

  // The display object the event was sent to / whose listeners run now (null when the event
  // comes from a dispatcher that is not a display object; see sender()).
  DisplayObject* target() const { return target_; }
  DisplayObject* currentTarget() const { return currentTarget_; }
  EventDispatcher* sender() const { return sender_; }

  // The remaining listeners of the current node still run; no further node is reached.
  void stopPropagation() { stopped_ = true; }
  // No further listener runs at all.
  void stopImmediatePropagation() { stopped_ = stoppedNow_ = true; }
  bool propagationStopped() const { return stopped_; }
  bool immediateStopped() const { return stoppedNow_; }

  // Pointer events: the point in stage units, and in currentTarget's own space.
  double stageX = 0, stageY = 0;
  bool buttonDown = false;
  double localX() const;
  double localY() const;
  // Over/out: the object the pointer came from or goes to (may be null).
  DisplayObject* relatedObject = nullptr;

  // Key events: a key code (the backend's key symbol), the character typed (Unicode scalar, 0
  // if none) and modifier state. Text input: the UTF-8 text entered.
  int keyCode = 0;
  std::uint32_t charCode = 0;
  bool shiftKey = false, ctrlKey = false, altKey = false;
  std::string text;

 private:
  friend class EventDispatcher;
  friend class DisplayObject;
  std::string type_;
  bool bubbles_ = false;
  bool stopped_ = false;
  bool stoppedNow_ = false;
  DisplayObject* target_ = nullptr;
  DisplayObject* currentTarget_ = nullptr;
  EventDispatcher* sender_ = nullptr;
};

}  // namespace lectern::rt
