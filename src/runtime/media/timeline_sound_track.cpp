/*
 * Compares, on each update(), where a sound should be by the frame shown with where its voice is
 * by the loop clock, and starts, restarts or stops the voice to match. An entry holds at most one
 * voice: start() claims it, stopVoice() releases it, and reap() gives it back once the sound has
 * played out. Without a sound system, or after detach(), nothing is played.
 */
#include "runtime/media/timeline_sound_track.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/log.h"
#include "runtime/core/loop.h"
#include "runtime/core/scope.h"
#include "runtime/media/sound_data.h"
#include "runtime/media/sound_system.h"

namespace lectern::rt {

TimelineSoundTrack::TimelineSoundTrack(std::vector<TimelineSoundDef> sounds, double fps,
                                       Scope* owner)
    : frameMs_(1000.0 / (fps > 0 ? fps : 24)),
      system_(SoundSystem::hasCurrent() ? &SoundSystem::current() : nullptr) {
  for (auto& def : sounds)
    if (def.sound) entries_.push_back(Entry{std::move(def)});
  if (system_) system_->addTrack(this);
  if (owner) {
    // Set before onEnd(), so that a callback run at once can clear it and the destructor then
    // skips forget().
    owner_ = owner;
    // The token is set after onEnd returns; a scope that has already ended runs this at once.
    ownerToken_ = owner->onEnd([this] {
      owner_ = nullptr;
      dead_ = true;
      end();
    });
  }
}

TimelineSoundTrack::~TimelineSoundTrack() {
  end();
  if (owner_) owner_->forget(ownerToken_);
  if (system_) system_->removeTrack(this);
}

double TimelineSoundTrack::now() const {
  return system_->loop().now();
}

void TimelineSoundTrack::update(int frame, bool playing, Cause cause, StereoGain gain) {
  if (!system_ || dead_) return;
  double t = now();
  bool frameChanged = frame != lastFrame_;
  // A running playhead reported again on the same frame later on has looped a one-frame clip.
  bool replayed =
      cause == Cause::Tick && playing && wasPlaying_ && !frameChanged && t > frameShownAt_;
  // Frame 4 to 5 on a Tick is normal running; 10 to 1 is a jump, and so is a play on a halted
  // clip. A Control on the same frame of a running clip is not.
  bool jump = (cause == Cause::Control && (frameChanged || !wasPlaying_)) ||
              (frameChanged && frame != lastFrame_ + 1) || replayed;
  if (cause == Cause::Control) muted_ = false;
  if (frameChanged || !wasPlaying_ || replayed) frameShownAt_ = t;
  lastFrame_ = frame;
  wasPlaying_ = playing;
  bool gainChanged = gain != gain_;
  gain_ = gain;

  for (Entry& e : entries_) {
    // Comes before the reset below, so that a jump in this same update clears the ranOut that
    // reap() may set.
    reap(e);
    bool onFrames = frame >= e.def.firstFrame && frame <= e.def.lastFrame;
    if (!onFrames || jump) e.ranOut = false;
    if (!onFrames || !playing || muted_) {
      stopVoice(e);
      continue;
    }
    double length = e.def.sound->lengthMs();
    // At 25 fps a frame lasts 40 ms: on frame 12 of a sound that begins at 10, shown for 15 ms,
    // this is 80 + 15 = 95. The cap keeps a late playhead from adding more than one frame.
    double expected = (frame - e.def.firstFrame) * frameMs_ + std::min(t - frameShownAt_, frameMs_);
    if (expected >= length) {
      stopVoice(e);
      e.ranOut = true;
      continue;
    }
    if (e.voice >= 0) {
      double actual = e.offsetMs + (t - e.startedAt);
      // A voice at 180 ms against an expected 95 is 85 off, more than the 40 of one frame, and
      // restarts at 95.
      if (jump || std::abs(actual - expected) > frameMs_) {
        stopVoice(e);
        start(e, expected);
      } else if (gainChanged) {
        system_->setVoiceGain(e.voice, gain_);
      }
    } else if (!e.ranOut) {
      start(e, expected);
    }
  }
}

void TimelineSoundTrack::setGain(StereoGain gain) {
  if (gain == gain_) return;
  gain_ = gain;
  if (!system_) return;
  for (Entry& e : entries_)
    if (e.voice >= 0) system_->setVoiceGain(e.voice, gain_);
}

void TimelineSoundTrack::setFps(double fps) {
  if (fps > 0) frameMs_ = 1000.0 / fps;
}

void TimelineSoundTrack::end() {
  for (Entry& e : entries_) stopVoice(e);
  lastFrame_ = -1;
  wasPlaying_ = false;
}

int TimelineSoundTrack::audible() const {
  int n = 0;
  // After detach() no voice is held, so now(), which needs system_, is not reached.
  for (const Entry& e : entries_)
    if (e.voice >= 0 && e.offsetMs + (now() - e.startedAt) < e.def.sound->lengthMs()) ++n;
  return n;
}

void TimelineSoundTrack::silence() {
  for (Entry& e : entries_) stopVoice(e);
  muted_ = true;
}

void TimelineSoundTrack::detach() {
  // Releasing a voice needs system_, so this comes before the pointer is cleared.
  for (Entry& e : entries_) stopVoice(e);
  system_ = nullptr;
}

void TimelineSoundTrack::start(Entry& e, double fromMs) {
  int voice = system_->acquireVoice();
  if (voice < 0) {
    if (!e.warned)
      log("Sound: no free channel for the timeline sound " + e.def.symbol + " (at most " +
          std::to_string(SoundSystem::kChannelLimit) + " sounds at once)");
    // The voice stays -1 and ranOut false, so later updates on these frames try again, without
    // another log line.
    e.warned = true;
    return;
  }
  e.voice = voice;
  e.offsetMs = fromMs;
  e.startedAt = now();
  system_->startVoice(voice, e.def.sound, msToFrames(fromMs), gain_);
}

void TimelineSoundTrack::stopVoice(Entry& e) {
  if (e.voice < 0 || !system_) return;
  system_->releaseVoice(e.voice);
  e.voice = -1;
}

// A voice whose sound has played out is given back, and the sound counts as done for this pass.
void TimelineSoundTrack::reap(Entry& e) {
  if (e.voice < 0) return;
  if (e.offsetMs + (now() - e.startedAt) < e.def.sound->lengthMs()) return;
  stopVoice(e);
  e.ranOut = true;
}

}  // namespace lectern::rt
