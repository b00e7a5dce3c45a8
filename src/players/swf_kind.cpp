/*
 * Maps option strings to kinds through one table that both functions walk, so parsing and listing
 * cannot disagree.
 */
#include "players/swf_kind.h"

#include <array>
#include <utility>

namespace lectern::players {
namespace {

constexpr std::array<std::pair<std::string_view, SwfKind>, 4> kKinds{{
    {"", SwfKind::Sectioned},
    {"fixedScreen", SwfKind::FixedScreen},
    {"stage", SwfKind::Stage},
    {"stageAtLoad", SwfKind::StageAtLoad},
}};

}  // namespace

// The match is exact, case included: "stage" gives Stage, "Stage" gives nothing, and "" finds the
// first row.
std::optional<SwfKind> parseSwfKind(std::string_view option) {
  for (const auto& [name, kind] : kKinds)
    if (name == option) return kind;
  return std::nullopt;
}

std::vector<std::string_view> swfKindOptions() {
  std::vector<std::string_view> out;
  for (const auto& [name, kind] : kKinds) out.push_back(name);
  return out;
}

}  // namespace lectern::players
