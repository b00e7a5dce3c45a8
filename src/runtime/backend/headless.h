#pragma once
// The headless backend: an offscreen stage on a virtual clock, driven by injected input.
// Tests and screenshot runs use it in place of the window. Input is given in window pixels (by
// default the window has the stage's nominal size, so they are stage units) and each injected
// event runs as a loop task of its own, as the window backend delivers them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "runtime/core/loop.h"
#include "runtime/display/stage.h"

namespace lectern::rt {

class HeadlessBackend {
 public:
  struct Options {
    double width = 800, height = 600, frameRate = 24;
    double windowWidth = 0, windowHeight = 0;  // 0: the stage's nominal size
    bool startTicking = true;
    std::uint64_t randomSeed = 20261231;
  };

  HeadlessBackend() : HeadlessBackend(Options{}) {}
  explicit HeadlessBackend(const Options& options);
  ~HeadlessBackend();
  HeadlessBackend(const HeadlessBackend&) = delete;
  HeadlessBackend& operator=(const HeadlessBackend&) = delete;

  Loop& loop() { return loop_; }
  Stage& stage() { return *stage_; }
  const std::shared_ptr<Stage>& stagePtr() const { return stage_; }

  // Window-pixel input.
  void pointerMove(double x, double y);
  void pointerDown(double x, double y);
  void pointerUp(double x, double y);
  void pointerLeave();
  void keyDown(const Stage::KeyInput& key);
  void keyUp(const Stage::KeyInput& key);
  void textInput(const std::string& text);
  // The application gaining or losing the system's focus.
  void setFocused(bool focused);

  // Moves the virtual clock: frames, delays and timers that fall due run in order.
  void advance(double ms) { loop_.advance(ms); }

  // What draws the stage (the renderer installs itself here); called at the end of every tick
  // and after a task that asked for an immediate redraw.
  void setDrawer(std::function<void(Stage&)> drawer) { drawer_ = std::move(drawer); }
  std::uint64_t drawCount() const { return draws_; }

 private:
  void draw();

  Loop loop_;
  std::shared_ptr<Stage> stage_;
  std::function<void(Stage&)> drawer_;
  std::uint64_t draws_ = 0;
};

}  // namespace lectern::rt
