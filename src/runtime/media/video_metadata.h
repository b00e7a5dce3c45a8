#pragma once
// What a video file says about itself, as named entries: "duration" (seconds) when the file
// gives one, "width" and "height" (pixels) when it has a picture.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace lectern::rt {

struct VideoMetadata {
  std::map<std::string, double, std::less<>> entries;

  std::optional<double> entry(std::string_view name) const {
    auto it = entries.find(name);
    if (it == entries.end()) return std::nullopt;
    return it->second;
  }
  std::optional<double> duration() const { return entry("duration"); }
};

}  // namespace lectern::rt
