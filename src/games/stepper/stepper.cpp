/*
 * Turns button clicks inside `mainMc` into frame changes of that clip. The script on frame 1 calls
 * `start`, which puts a single click listener on `mainMc`; `onClick` then tells the buttons apart
 * by name, with `viewOf` reading the numbered ones.
 */
#include "games/stepper/stepper.h"

#include <charconv>
#include <memory>
#include <string>

#include "runtime/core/log.h"
#include "runtime/display/event.h"
#include "runtime/display/movie_clip.h"
#include "runtime/display/simple_button.h"

namespace lectern::games {

LECTERN_MODULE_CLASS("game.stepper", "Stepper", Stepper);

namespace {

constexpr std::string_view kViewPrefix = "btn_";

// Walks the whole tree below the clip, since stopping a parent does not stop its children.
void stopAllClips(rt::MovieClip& clip) {
  clip.stop();
  for (int i = 0; i < clip.numChildren(); ++i) {
    if (auto child = std::dynamic_pointer_cast<rt::MovieClip>(clip.childAt(i)))
      stopAllClips(*child);
  }
}

}  // namespace

Stepper::Stepper(const rt::ClassArgs& args) : rt::ModuleClip(args) {
  addFrameScript(
      1, [this] { start(); }, this);
}

std::optional<int> Stepper::viewOf(std::string_view name) {
  // The prefix may stand anywhere in the name, but the rest must be a number to its end: "btn_12"
  // gives 12, while "btn_3a" and a bare "btn_" give none.
  const auto at = name.find(kViewPrefix);
  if (at == std::string_view::npos) return std::nullopt;
  const std::string_view digits = name.substr(at + kViewPrefix.size());
  int view = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), view);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return view;
}

void Stepper::start() {
  stop();
  auto main = childAs<rt::MovieClip>("mainMc");
  if (!main) {
    rt::log("Error : 遊戲畫面沒有 mainMc 元件");
    return;
  }
  main->on(rt::Event::kClick, this, &Stepper::onClick);
  main->gotoAndStop(1);
}

void Stepper::onClick(rt::Event& e) {
  // The target is what was clicked and the current target is `mainMc`, where the listener sits.
  // Clicks on anything but a `SimpleButton` are ignored and stop nothing.
  auto* button = dynamic_cast<rt::SimpleButton*>(e.target());
  auto* main = dynamic_cast<rt::MovieClip*>(e.currentTarget());
  if (!button || !main) return;
  stopAllClips(*main);
  const std::string& name = button->name();
  if (name == "nextBtn") {
    main->nextFrame();
  } else if (name == "prevBtn") {
    main->prevFrame();
  } else if (name.find(kViewPrefix) != std::string::npos) {
    // A number that is no view of the clip leaves the view as it is.
    const std::optional<int> view = viewOf(name);
    if (view && *view >= 1 && *view <= main->totalFrames()) main->gotoAndStop(*view);
  }
}

}  // namespace lectern::games
