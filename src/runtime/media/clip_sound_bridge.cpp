/*
 * Links a clip's timeline to a TimelineSoundTrack: attach() builds a hook for a clip with timeline
 * sounds, and the hook passes shown frames, gain changes and leaving the stage on to the track.
 */
#include "runtime/media/clip_sound_bridge.h"

#include "runtime/display/movie_clip.h"
#include "runtime/display/stage.h"
#include "runtime/media/sound_system.h"
#include "runtime/media/timeline_sound_track.h"

namespace lectern::rt {
namespace {

class ClipSoundHook : public TimelineSoundHook {
 public:
  // The clip owns the hook, so the reference cannot outlive it.
  ClipSoundHook(MovieClip& clip, double fps)
      : clip_(clip), track_(clip.timeline()->sounds, fps, clip.ownerScope().get()) {}

  void shows(int frame, bool playing, bool control) override {
    // Read again at each report, so that a changed stage rate reaches the track before update();
    // without a stage the last rate stays.
    if (Stage* stage = clip_.stage()) track_.setFps(stage->frameRate());
    track_.update(frame, playing,
                  control ? TimelineSoundTrack::Cause::Control : TimelineSoundTrack::Cause::Tick,
                  clip_.concatenatedSoundGain());
  }
  void left() override { track_.end(); }
  void gainChanged() override { track_.setGain(clip_.concatenatedSoundGain()); }

 private:
  MovieClip& clip_;
  TimelineSoundTrack track_;
};

}  // namespace

std::unique_ptr<TimelineSoundHook> ClipSoundBridge::attach(MovieClip& clip) {
  if (!SoundSystem::hasCurrent() || !clip.timeline() || clip.timeline()->sounds.empty())
    return nullptr;
  Stage* stage = clip.stage();
  // A clip without a stage starts at rate 0, until shows() finds one.
  return std::make_unique<ClipSoundHook>(clip, stage ? stage->frameRate() : 0);
}

void installTimelineSounds() {
  setTimelineSoundSink(std::make_shared<ClipSoundBridge>());
}

}  // namespace lectern::rt
