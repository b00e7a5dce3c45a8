/*
 * Turns a button's instance name into a library sound name by swapping one prefix for the other.
 */
#include "players/sound_button_name.h"

namespace lectern::players {
namespace {

constexpr std::string_view kButtonPrefix = "music";
constexpr std::string_view kSoundPrefix = "sound_";

}  // namespace

bool isSoundButtonName(std::string_view name) {
  return name.starts_with(kButtonPrefix);
}

std::optional<std::string> soundNameOf(std::string_view buttonName) {
  if (!isSoundButtonName(buttonName)) return std::nullopt;
  // The suffix is copied unchecked: "musicBox" gives "sound_Box", and leading zeros stay.
  return std::string(kSoundPrefix) + std::string(buttonName.substr(kButtonPrefix.size()));
}

}  // namespace lectern::players
