/*
 * Looks up option names and kinds in one table, so parsing and listing can't disagree.
 */
#include "players/video_kind.h"

#include <array>
#include <utility>

namespace lectern::players {

namespace {

constexpr std::array<std::pair<std::string_view, VideoKind>, 4> kKinds{{
    {"", VideoKind::Full},
    {"fixedScreen", VideoKind::FixedScreen},
    {"stage", VideoKind::Stage},
    {"stageAtLoad", VideoKind::StageAtLoad},
}};

}  // namespace

// The match is exact, case included: "stage" gives Stage, "Stage" gives nullopt.
std::optional<VideoKind> parseVideoKind(std::string_view option) {
  for (const auto& [name, kind] : kKinds)
    if (name == option) return kind;
  return std::nullopt;
}

// The views point at string literals, so they outlive the call.
std::vector<std::string_view> videoKindOptions() {
  std::vector<std::string_view> out;
  for (const auto& [name, kind] : kKinds) out.push_back(name);
  return out;
}

double simpleRestSeconds(VideoKind kind) {
  return kind == VideoKind::StageAtLoad ? 0 : 2;
}

}  // namespace lectern::players
