#pragma once
// The stepper module (module family "game.stepper", document class `Stepper`): the clip
// `mainMc` shows one view a frame, and plain buttons inside it step through the views:
// `nextBtn`, `prevBtn`, or "btn_" + N for view N. Every step first stops every clip inside
// `mainMc`, so each view starts from a still scene. It needs nothing of its host.
#include <optional>
#include <string_view>

#include "runtime/module/module_clip.h"

namespace lectern::rt {
class Event;
}

namespace lectern::games {

class Stepper : public rt::ModuleClip {
 public:
  explicit Stepper(const rt::ClassArgs& args);

  // The view a "btn_" name asks for (the whole number after "btn_"), or none.
  static std::optional<int> viewOf(std::string_view buttonName);

 private:
  void start();
  void onClick(rt::Event& e);
};

}  // namespace lectern::games
