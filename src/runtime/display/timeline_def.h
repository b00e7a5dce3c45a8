#pragma once
// The description of a clip's timeline, shared by every instance of the clip: what is placed on
// which frames, how placed objects change from key to key, the actions that frames carry and the
// sounds that run along the frames. Module files are parsed into these; a Clip builds its
// per-frame children from one.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lectern::rt {

class DisplayObject;
class SoundData;  // decoded sound (media layer)

// Colour transform: each channel becomes value * multiplier + offset (offsets in 0..255).
struct ColorTransform {
  double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
  double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

  bool isIdentity() const {
    return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 &&
           alphaMultiplier == 1 && redOffset == 0 && greenOffset == 0 && blueOffset == 0 &&
           alphaOffset == 0;
  }
  // This transform applied after `inner` (a child's transform under its parent's).
  ColorTransform concat(const ColorTransform& inner) const {
    ColorTransform r;
    r.redMultiplier = redMultiplier * inner.redMultiplier;
    r.greenMultiplier = greenMultiplier * inner.greenMultiplier;
    r.blueMultiplier = blueMultiplier * inner.blueMultiplier;
    r.alphaMultiplier = alphaMultiplier * inner.alphaMultiplier;
    r.redOffset = redOffset + redMultiplier * inner.redOffset;
    r.greenOffset = greenOffset + greenMultiplier * inner.greenOffset;
    r.blueOffset = blueOffset + blueMultiplier * inner.blueOffset;
    r.alphaOffset = alphaOffset + alphaMultiplier * inner.alphaOffset;
    return r;
  }
  bool operator==(const ColorTransform&) const = default;
};

// The properties a placement sets on its object. Unset fields keep the previous key's value
// (or the object's default on the first key).
struct PlacementProps {
  std::optional<double> x, y, scaleX, scaleY, rotation, alpha;
  std::optional<bool> visible;
  std::optional<ColorTransform> color;
};

// A key on a placement: from `frame` on, the props hold; when `tween` is set, the values move
// linearly from this key to the next key over the frames between them.
struct PlacementKey {
  int frame = 1;
  PlacementProps props;
  bool tween = false;
};

// One object placed on a span of frames. Over the span it is one and the same object (with its
// listeners and state); leaving the span removes it; coming back builds a new one.
struct Placement {
  int firstFrame = 1;
  int lastFrame = 1;  // inclusive
  std::string name;   // instance name; empty gives a default "instanceN"
  std::function<std::shared_ptr<DisplayObject>()> create;  // a fresh object each time
  std::vector<PlacementKey> keys;  // sorted by frame; keys[0].frame == firstFrame
  std::string maskName;            // instance name of a sibling placement that masks this one
};

// Actions that art can carry on a frame. They run when the playhead arrives on the frame.
struct FrameAction {
  enum class Kind { Stop, Play, GotoAndStop, GotoAndPlay, Dispatch };
  Kind kind = Kind::Stop;
  int targetFrame = 1;    // goto kinds
  std::string eventName;  // Dispatch: a bubbling event of this type from the clip
};

// A sound carried on the timeline: heard while the playhead is on frames first..last and the
// clip plays; its position follows the frames (frame f plays from (f - first) / fps seconds).
struct TimelineSoundDef {
  int firstFrame = 1;
  int lastFrame = 1;  // inclusive
  std::shared_ptr<const SoundData> sound;
  std::string symbol;  // the library name or media path, for log lines
};

struct TimelineDef {
  int frameCount = 1;
  std::vector<Placement> placements;        // bottom to top
  std::multimap<int, FrameAction> actions;  // by frame
  std::vector<TimelineSoundDef> sounds;
  std::map<std::string, int> labels;  // frame labels
};

}  // namespace lectern::rt
