/*
 * Loops the live frames until the game jumps the clip to its hit frames, whose end frees the spot
 * for another insect.
 */
#include "games/help_clip/spray/insect.h"

namespace lectern::games {

Insect::Insect(const rt::ClassArgs& args) : rt::ModuleClip(args) {
  addFrameScript(
      kLastLiveFrame, [this] { gotoAndPlay(1); }, this);
  addFrameScript(
      kLastHitFrame,
      [this] {
        stop();
        if (rt::Container* spot = parent()) spot->removeChild(this);
      },
      this);
}

}  // namespace lectern::games
