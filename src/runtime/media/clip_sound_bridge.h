#pragma once
// Plays the sounds on clips' timelines through the sound system. Each clip with timeline sounds
// gets a TimelineSoundTrack the first time it reports from the stage; the track hears every
// frame the clip shows and every play, stop and goto, with the clip's sound gain (its own sound
// transform times its ancestors'). Leaving the stage ends the track's sounds; the end of the
// clip's owner scope silences them for good; the clip's destruction drops the track.
//
// Tracks play on the sound system that is current when the clip first reports; while there is
// none, clips stay silent and ask again on their next report.
#include <memory>

#include "runtime/display/timeline_sound_sink.h"

namespace lectern::rt {

class ClipSoundBridge : public TimelineSoundSink {
 public:
  std::unique_ptr<TimelineSoundHook> attach(MovieClip& clip) override;
};

// Makes a ClipSoundBridge the process's timeline sound sink. Whoever makes the sound system
// calls it once (it can come before or after the sound system is made).
void installTimelineSounds();

}  // namespace lectern::rt
