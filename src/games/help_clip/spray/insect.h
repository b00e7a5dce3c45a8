#pragma once
// The insects of the spray game (`Insect_1`, `Insect_2`, alike but for their art): frames 1 to
// 20 are the live insect, looping; frames 21 to 40 its hit animation, at whose end it leaves
// its spot.
#include "runtime/module/module_clip.h"

namespace lectern::games {

class Insect : public rt::ModuleClip {
 public:
  static constexpr int kLastLiveFrame = 20;
  static constexpr int kFirstHitFrame = 21;
  static constexpr int kLastHitFrame = 40;

  explicit Insect(const rt::ClassArgs& args);
};

}  // namespace lectern::games
