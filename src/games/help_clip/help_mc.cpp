/*
 * Plays a help clip through and tells its parent when the last frame is reached, which is what
 * moves the game on to its next step.
 */
#include "games/help_clip/help_mc.h"

#include "runtime/display/event.h"

namespace lectern::games {

using rt::Event;

HelpClip::HelpClip(const rt::ClassArgs& args, Form form) : rt::ModuleClip(args), form_(form) {
  gotoAndStop(1);
  on(Event::kAddedToStage, this, &HelpClip::start);
}

void HelpClip::start() {
  // Once only: coming back onto the stage neither replays the clip nor adds its listener again.
  off(Event::kAddedToStage, this, &HelpClip::start);
  if (form_.playsAtStart) {
    gotoAndPlay(1);
  } else {
    setVisible(false);
  }
  addFrameScript(
      totalFrames(), [this] { atLastFrame(); }, this);
  if (rt::Container* root = parent()) root->on(form_.runEvent, this, &HelpClip::run);
}

void HelpClip::run() {
  setVisible(true);
  gotoAndPlay(1);
}

void HelpClip::atLastFrame() {
  stop();
  setVisible(false);
  if (rt::Container* root = parent()) root->dispatchEvent(form_.overEvent);
}

}  // namespace lectern::games
