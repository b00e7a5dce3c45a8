#pragma once
// The help clips of the help-clip games. `helpmc` plays the instructions as soon as it is on
// the stage; `helpmc2` waits hidden for its own run notice. Each listens on its parent (the
// game's root) for its run notice, then shows itself and plays from frame 1; at its last frame
// it stops, hides itself and sends its over notice to its parent.
#include <string>
#include <string_view>

#include "runtime/module/module_clip.h"

namespace lectern::games {

inline constexpr std::string_view kHelpMcRun = "HelpMcRun";
inline constexpr std::string_view kHelpMcOver = "HelpMcOver";
inline constexpr std::string_view kHelpMcRun2 = "HelpMcRun2";
inline constexpr std::string_view kHelpMcOver2 = "HelpMcOver2";

class HelpClip : public rt::ModuleClip {
 public:
  struct Form {
    std::string_view runEvent;
    std::string_view overEvent;
    bool playsAtStart;
  };
  HelpClip(const rt::ClassArgs& args, Form form);

 private:
  void start();
  void run();
  void atLastFrame();

  Form form_;
};

// `helpmc`: plays at once.
class HelpMc : public HelpClip {
 public:
  explicit HelpMc(const rt::ClassArgs& args) : HelpClip(args, {kHelpMcRun, kHelpMcOver, true}) {}
};

// `helpmc2`: hidden until "HelpMcRun2".
class HelpMc2 : public HelpClip {
 public:
  explicit HelpMc2(const rt::ClassArgs& args)
      : HelpClip(args, {kHelpMcRun2, kHelpMcOver2, false}) {}
};

}  // namespace lectern::games
