/*
 * Answers whether a controller class is to be paused, by a linear search for the exact name.
 */
#include "content/pause_list.h"

#include <algorithm>
#include <array>

namespace lectern::content {
namespace {

// Spelled as in the dispatch table's class column, not its kind column: "fakeBucket" is found,
// "FakeBucket" is not.
constexpr std::array<std::string_view, 20> kPauseList{
    "AnsNDraw", "EventImport", "PhotoViewer", "Custom4",   "DrawBoard",    "DrawMain",   "WordCard",
    "Custom3",  "Custom6",     "Custom7",     "Custom8",   "Custom9",      "Custom10",   "Custom11",
    "Custom12", "PlayMusic",   "CircleGame",  "WaterGame", "MusicWithAni", "fakeBucket",
};

}  // namespace

std::span<const std::string_view> pauseList() {
  return kPauseList;
}

bool onPauseList(std::string_view controllerClass) {
  return std::find(kPauseList.begin(), kPauseList.end(), controllerClass) != kPauseList.end();
}

}  // namespace lectern::content
