#include "players/swf_kind.h"

namespace lectern::players {

std::optional<SwfKind> parseSwfKind(std::string_view option) {
  if (option.empty()) return SwfKind::Sectioned;
  if (option == "fixedScreen") return SwfKind::FixedScreen;
  if (option == "stage") return SwfKind::Stage;
  if (option == "stageAtLoad") return SwfKind::StageAtLoad;
  return std::nullopt;
}

}  // namespace lectern::players
