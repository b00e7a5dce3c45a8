#pragma once
// The timeline sounds of one clip instance. The clip reports every change of what it shows
// (update); the track keeps each sound's position on the frames:
// - a sound is heard while the playhead is on its frames and the clip plays, and holds (stops)
//   while the clip stands still;
// - a play or a goto starts it again from the new frame's offset, (frame - first) / fps;
// - while the frames run, it is started again at the frame's offset whenever it has drifted more
//   than one frame from it (a slow frame, a loop back to the first frame);
// - a sound shorter than its frames plays once and stays silent for the rest of them;
// - stop-all silences it until the clip is next played or sent to a frame;
// - end() silences it when the clip leaves the display; the end of the owner scope (its module
//   is unloaded) silences it for good.
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/display/timeline_def.h"
#include "runtime/media/sound_transform.h"

namespace lectern::rt {

class Scope;
class SoundSystem;

class TimelineSoundTrack {
 public:
  enum class Cause {
    Tick,     // the playhead moved on (or stood) by itself
    Control,  // play, stop or a goto: from code or from a frame action
  };

  // `fps`: the rate the clip's frames run at. `owner`: the scope of the clip's module. Registers
  // with the current sound system.
  TimelineSoundTrack(std::vector<TimelineSoundDef> sounds, double fps, Scope* owner = nullptr);
  ~TimelineSoundTrack();
  TimelineSoundTrack(const TimelineSoundTrack&) = delete;
  TimelineSoundTrack& operator=(const TimelineSoundTrack&) = delete;

  // The clip shows `frame`; `playing`: its playhead runs. `gain`: the clip's volume transform
  // combined with those of its ancestors. Called once for each frame the clip shows (Tick) and
  // after each play, stop or goto (Control); a later Tick on the frame already shown while the
  // playhead runs is a new pass of a one-frame clip.
  void update(int frame, bool playing, Cause cause, StereoGain gain);
  // A new volume for the sounds (a transform changed somewhere above the clip).
  void setGain(StereoGain gain);
  void setFps(double fps);
  // Silences every sound: the clip has left the display, or its module is being unloaded.
  void end();

  // Number of its sounds being heard now.
  int audible() const;

  // Stop-all: silent until the next Control update.
  void silence();
  // The sound system is going away.
  void detach();

 private:
  struct Entry {
    TimelineSoundDef def;
    int voice = -1;
    double offsetMs = 0;   // position when the voice started
    double startedAt = 0;  // loop time when the voice started
    bool ranOut = false;   // played to its end on this pass over its frames
    bool warned = false;   // "no free voice" logged once
  };

  double now() const;
  void start(Entry& e, double fromMs);
  void stopVoice(Entry& e);
  void reap(Entry& e);

  std::vector<Entry> entries_;
  double frameMs_;
  SoundSystem* system_;
  int lastFrame_ = -1;
  bool wasPlaying_ = false;
  double frameShownAt_ = 0;
  bool muted_ = false;
  bool dead_ = false;  // the owner scope has ended
  StereoGain gain_;
  Scope* owner_ = nullptr;
  std::uint64_t ownerToken_ = 0;
};

}  // namespace lectern::rt
