#pragma once
// The editions of AnsNDraw: one class whose pages differ in five options, fixed with the page's
// art. A page names its edition in its module's "edition" option; without one (or with a name
// not listed) it runs the full edition.
#include <array>
#include <string_view>

namespace lectern::answer_draw {

// How a tool switch treats the eraser cursor. A: every switch hides both cursors, each looked
// up by name. B: a switch touches only the pen cursor; the eraser uses the cursor taken at
// start-up, and choosing it repaints the pen's colour mark first.
enum class ToolSwitch { A, B };

struct AnsNDrawEdition {
  bool pieces = true;        // rect and move pieces and the rotate button are set up
  bool scaleKeeping = true;  // move pieces keep a home scale and switch to the mouse tool
  ToolSwitch toolSwitch = ToolSwitch::A;
  bool startUpLog = true;       // init() begins with "231231"
  bool exitStopsSounds = true;  // exit() runs stopMusic()

  static constexpr AnsNDrawEdition full() { return {}; }
  static constexpr AnsNDrawEdition withPieces() { return {true, false, ToolSwitch::B, true, true}; }
  static constexpr AnsNDrawEdition plain() { return {false, false, ToolSwitch::B, true, true}; }
  static constexpr AnsNDrawEdition plainShortExit() {
    return {false, false, ToolSwitch::B, false, false};
  }

  // The option's values that name an edition; any other value (none included) is the full one.
  static constexpr std::array<std::string_view, 4> kNames{"full", "pieces", "plain",
                                                          "plainShortExit"};

  // By the option's value: "full", "pieces", "plain", "plainShortExit".
  static constexpr AnsNDrawEdition named(std::string_view name) {
    if (name == "pieces") return withPieces();
    if (name == "plain") return plain();
    if (name == "plainShortExit") return plainShortExit();
    return full();
  }
};

}  // namespace lectern::answer_draw
