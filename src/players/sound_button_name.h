#pragma once
// The naming of sound buttons: a direct child of a sound-button page whose instance name begins
// with "music" plays the library sound "sound_" + the rest of that name (music12 plays
// sound_12, a child named "music" plays "sound_").
#include <optional>
#include <string>
#include <string_view>

namespace lectern::players {

// True when the first five characters are exactly "music" (case counts).
bool isSoundButtonName(std::string_view name);

// The linkage name of the button's sound; none for a name that is no sound button.
std::optional<std::string> soundNameOf(std::string_view buttonName);

}  // namespace lectern::players
