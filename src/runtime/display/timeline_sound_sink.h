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
//
// A sink that keeps the sounds' positions itself asks instead for one hook per clip (attach):
// the clip then tells the hook every frame it shows and every play, stop or goto while it is on
// the stage, whether or not a sound is heard, so that the hook sees the whole playhead.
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

// One clip's view of its timeline sounds, owned by the clip and dropped with it.
class TimelineSoundHook {
 public:
  virtual ~TimelineSoundHook() = default;
  // The clip, on the stage, shows `frame`; `playing`: its playhead runs. `control`: after a
  // play, stop or goto (from code or a frame action); otherwise a tick gave the frame.
  virtual void shows(int frame, bool playing, bool control) = 0;
  // The clip has left the stage.
  virtual void left() = 0;
  // A sound transform changed on the clip or above it.
  virtual void gainChanged() = 0;
};

class MovieClip;

class TimelineSoundSink {
 public:
  virtual ~TimelineSoundSink() = default;
  virtual void soundAtFrame(const TimelineSoundCue& /*cue*/) {}
  virtual void soundStopped(std::uint64_t /*clipId*/, std::size_t /*soundIndex*/) {}
  // The hook for a clip with timeline sounds, asked for when it first reports from the stage
  // (null: none yet; asked again on the next report).
  virtual std::unique_ptr<TimelineSoundHook> attach(MovieClip& /*clip*/) { return nullptr; }
};

// The process's sink (none by default: timeline sounds are then silent).
void setTimelineSoundSink(std::shared_ptr<TimelineSoundSink> sink);
TimelineSoundSink* timelineSoundSink();

}  // namespace lectern::rt
