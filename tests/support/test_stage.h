#pragma once
// The harness every runtime and book test drives: a headless stage on the virtual clock with
// injected pointer, key and text input at stage points, pressing a named descendant at its
// centre, and a capture of the debug log.
#include <memory>
#include <string>
#include <string_view>

#include "runtime/backend/headless.h"
#include "runtime/core/log.h"
#include "runtime/display/stage.h"

namespace lectern::test {

class TestStage {
 public:
  using Options = rt::HeadlessBackend::Options;

  TestStage() : TestStage(Options{}) {}
  explicit TestStage(const Options& options);

  rt::Stage& stage() { return backend_.stage(); }
  const std::shared_ptr<rt::Stage>& stagePtr() const { return backend_.stagePtr(); }
  rt::Loop& loop() { return backend_.loop(); }
  rt::HeadlessBackend& backend() { return backend_; }
  rt::LogCapture& logs() { return logs_; }

  // Pointer input at stage points.
  void move(double x, double y) { backend_.pointerMove(x, y); }
  void press(double x, double y) { backend_.pointerDown(x, y); }
  void release(double x, double y) { backend_.pointerUp(x, y); }
  void click(double x, double y);
  void leave() { backend_.pointerLeave(); }

  // The object at a dotted path of instance names ("page.btn_play"); each name is the first
  // match in a breadth-first search below the previous one, starting at the stage. Null when
  // missing.
  rt::DisplayObject* find(std::string_view path);
  // The centre of the object's bounds on the stage.
  rt::Point centreOf(const rt::DisplayObject& object);
  // Press / release / click at the centre of a named descendant: whatever takes the pointer at
  // that point hears it (as a real press would). Returns the named object, or null (and the
  // test fails) when it is missing or paints nothing.
  rt::DisplayObject* pressNamed(std::string_view path);
  rt::DisplayObject* releaseNamed(std::string_view path);
  rt::DisplayObject* clickNamed(std::string_view path);

  // Keys and text go to the focus (or the stage).
  void key(int keyCode, std::uint32_t charCode = 0);
  void type(const std::string& text) { backend_.textInput(text); }

  // Application focus.
  void deactivate() { backend_.setFocused(false); }
  void activate() { backend_.setFocused(true); }

  // The virtual clock.
  void advance(double ms) { backend_.advance(ms); }
  // Runs the clock on until `n` more ticks have run (with everything due before them).
  void frames(int n);

 private:
  rt::DisplayObject* located(std::string_view path, rt::Point& centre);

  rt::LogCapture logs_;  // first: it sees everything the stage logs, to its destruction
  rt::HeadlessBackend backend_;
};

}  // namespace lectern::test
