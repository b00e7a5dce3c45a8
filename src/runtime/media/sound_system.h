#pragma once
// The sound system: one per process at a time, beside the loop (the most recently constructed
// one still alive is current). It owns the audio device and the mixer's voices, starts channels
// and stops them all.
//
// There are Mixer::kVoices (32) voices; code channels and timeline sounds share them. A play that
// finds none free gets no channel (and is logged).
//
// The loop must outlive the sound system.
#include <array>
#include <memory>
#include <set>
#include <string>

#include "runtime/media/audio_device.h"
#include "runtime/media/mixer.h"
#include "runtime/media/sound_channel.h"
#include "runtime/media/sound_transform.h"

namespace lectern::rt {

class Loop;
class Scope;
class SoundData;
class SoundQueue;
class TimelineSoundTrack;

class SoundSystem {
 public:
  static constexpr int kChannelLimit = Mixer::kVoices;

  // With no device, a null device on the current loop.
  explicit SoundSystem(std::unique_ptr<AudioDevice> device = nullptr);
  ~SoundSystem();
  SoundSystem(const SoundSystem&) = delete;
  SoundSystem& operator=(const SoundSystem&) = delete;

  static SoundSystem& current();
  static bool hasCurrent();

  // Plays `sound` from `startMs` (held to 0..length; at or past the end, the channel completes on
  // the next turn). Returns nullptr when no voice is free or the owner scope has ended. Ending
  // `owner` stops the channel.
  std::shared_ptr<SoundChannel> play(std::shared_ptr<const SoundData> sound, double startMs = 0,
                                     const SoundTransform& transform = {}, Scope* owner = nullptr);

  // Plays what a decoder queues, from the queue's front, until the channel is stopped: its
  // position runs with the clock and it has no natural end (a drained queue is silence).
  // Returns nullptr when no voice is free or the owner scope has ended.
  std::shared_ptr<SoundChannel> playQueue(std::shared_ptr<SoundQueue> queue,
                                          const SoundTransform& transform = {},
                                          Scope* owner = nullptr);

  // Stops every channel (no completions) and silences every timeline sound until its clip is
  // next played or sent to a frame.
  void stopAll();

  int playingChannels() const;
  int freeVoices() const;
  AudioDevice& device() { return *device_; }
  Loop& loop() { return loop_; }

  // Voices for timeline sounds. acquireVoice() returns -1 when none is free.
  int acquireVoice();
  void startVoice(int voice, std::shared_ptr<const SoundData> sound, std::int64_t startFrame,
                  StereoGain gain);
  void setVoiceGain(int voice, StereoGain gain);
  void releaseVoice(int voice);

  // Timeline sound tracks take part in stop-all while registered.
  void addTrack(TimelineSoundTrack* track) { tracks_.insert(track); }
  void removeTrack(TimelineSoundTrack* track) { tracks_.erase(track); }

 private:
  friend class SoundChannel;
  int acquireFor(const std::string& what);  // logs when none is free
  void bindOwner(SoundChannel& channel, Scope* owner);

  Loop& loop_;
  std::unique_ptr<AudioDevice> device_;
  std::array<bool, Mixer::kVoices> busy_{};
  std::array<std::shared_ptr<SoundChannel>, Mixer::kVoices> channels_{};
  std::set<TimelineSoundTrack*> tracks_;
  SoundSystem* previous_ = nullptr;
};

}  // namespace lectern::rt
