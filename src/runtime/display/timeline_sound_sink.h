#pragma once
// Where a clip's timeline sounds go. The timeline only says which of its sounds is heard and
// from where; the media layer implements the sink and does the playing.
//
// A sound of a clip's timeline is heard while the clip plays, is on the stage and its playhead
// stands on a frame of the sound's span. On every frame the clip enters in that state the sink
// hears soundAtFrame (the first time with `starts` set); when the state ends (the clip stops,
// leaves the span, leaves the stage or is destroyed) it hears soundStopped once. A goto inside
// the span while playing is a frame entry like any other: the position jumps and the sink
// follows it.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "runtime/display/timeline_def.h"

namespace lectern::rt {

struct TimelineSoundCue {
  std::uint64_t clipId = 0;                 // DisplayObject::id() of the clip
  std::size_t soundIndex = 0;               // index into TimelineDef::sounds
  const TimelineSoundDef* sound = nullptr;  // valid while the clip lives
  int frame = 1;                            // the frame entered
  double positionSeconds = 0;               // (frame - first frame) / stage frame rate
  bool starts = false;                      // the sound was not heard on the previous frame
};

class TimelineSoundSink {
 public:
  virtual ~TimelineSoundSink() = default;
  virtual void soundAtFrame(const TimelineSoundCue& cue) = 0;
  virtual void soundStopped(std::uint64_t clipId, std::size_t soundIndex) = 0;
};

// The process's sink (none by default: timeline sounds are then silent).
void setTimelineSoundSink(std::shared_ptr<TimelineSoundSink> sink);
TimelineSoundSink* timelineSoundSink();

}  // namespace lectern::rt
