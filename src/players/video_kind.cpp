#include "players/video_kind.h"

namespace lectern::players {

std::optional<VideoKind> parseVideoKind(std::string_view option) {
  if (option.empty()) return VideoKind::Full;
  if (option == "fixedScreen") return VideoKind::FixedScreen;
  if (option == "stage") return VideoKind::Stage;
  if (option == "stageAtLoad") return VideoKind::StageAtLoad;
  return std::nullopt;
}

double simpleRestSeconds(VideoKind kind) {
  return kind == VideoKind::StageAtLoad ? 0 : 2;
}

}  // namespace lectern::players
