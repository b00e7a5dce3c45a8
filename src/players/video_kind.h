#pragma once
// The kinds of the video player a page module can carry, from its "videoKind" option. The full
// kind (no option) restarts the chosen file on a play press after a stop or the end, keeps the
// largest fully loaded duration, knows the music books' rule, lays a cover clip over the
// stopped video and can fit the maximised video over a backdrop. The three simple kinds only
// resume, hold the duration in whole seconds and differ in their full-screen factors and in
// where a stop or the end leaves the stream.
#include <optional>
#include <string_view>
#include <vector>

namespace lectern::players {

enum class VideoKind {
  Full,         // "": 800 x 600 factors at each maximise
  FixedScreen,  // "fixedScreen": 800 x 600 factors at each maximise
  Stage,        // "stage": the stage's size at each maximise
  StageAtLoad,  // "stageAtLoad": the stage's size at set-up; rests at 0 s, not 2 s
};

// Nothing for an option that names no kind.
std::optional<VideoKind> parseVideoKind(std::string_view option);
// Every option value that names a kind ("" for the full kind).
std::vector<std::string_view> videoKindOptions();

// The second at which the simple kinds park the stream after a stop or the end.
double simpleRestSeconds(VideoKind kind);

}  // namespace lectern::players
