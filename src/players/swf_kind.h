#pragma once
// The kinds of the animation player a page module can carry, from its "swfKind" option. The
// sectioned kind (no option) reads the movie's sections and may show a backdrop behind the
// maximised movie; the three stretch kinds play the movie as a whole and differ only in how
// they work out the full-screen factors.
#include <optional>
#include <string_view>
#include <vector>

namespace lectern::players {

enum class SwfKind {
  Sectioned,    // "": 800 x 600 factors, uniform and centred over `maxBg`
  FixedScreen,  // "fixedScreen": 800 x 600 factors, stretched, at the origin
  Stage,        // "stage": the stage's size at each maximise
  StageAtLoad,  // "stageAtLoad": the stage's size at the load
};

// Nothing for an option that names no kind.
std::optional<SwfKind> parseSwfKind(std::string_view option);
// Every option value that names a kind ("" for the sectioned kind).
std::vector<std::string_view> swfKindOptions();

}  // namespace lectern::players
