/*
 * Hands out a fixed set of mixer voices and turns plays, gain changes and stops into commands for
 * the audio device. A voice is claimed in busy_ by acquireVoice() and stays taken until
 * releaseVoice(). play() and playQueue() also keep a channel in channels_ under the voice's
 * number, while timeline tracks claim voices directly and are known here only through tracks_.
 * stopAll() reaches both kinds.
 */
#include "runtime/media/sound_system.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "runtime/core/log.h"
#include "runtime/core/loop.h"
#include "runtime/core/scope.h"
#include "runtime/media/null_audio_device.h"
#include "runtime/media/sound_data.h"
#include "runtime/media/timeline_sound_track.h"

namespace lectern::rt {
namespace {
SoundSystem* g_current = nullptr;
}  // namespace

SoundSystem::SoundSystem(std::unique_ptr<AudioDevice> device)
    : loop_(Loop::current()), device_(std::move(device)) {
  if (!device_) device_ = std::make_unique<NullAudioDevice>(loop_);
  previous_ = g_current;
  g_current = this;
}

SoundSystem::~SoundSystem() {
  stopAll();
  // Detaching clears each track's pointer to this system, so a track that outlives it neither
  // plays nor unregisters through it.
  for (TimelineSoundTrack* track : std::set<TimelineSoundTrack*>(tracks_)) track->detach();
  if (g_current == this) g_current = previous_;
}

SoundSystem& SoundSystem::current() {
  // Needs a live system; callers that may run without one ask hasCurrent() first.
  return *g_current;
}
bool SoundSystem::hasCurrent() {
  return g_current != nullptr;
}

std::shared_ptr<SoundChannel> SoundSystem::play(std::shared_ptr<const SoundData> sound,
                                                double startMs, const SoundTransform& transform,
                                                Scope* owner) {
  if (!sound || (owner && owner->ended())) return nullptr;
  int voice = acquireFor(sound->name());
  if (voice < 0) return nullptr;
  double length = sound->lengthMs();
  // For a 3000 ms sound, -50 becomes 0 and 5000 becomes 3000; NaN or infinity starts from 0.
  double from = std::isfinite(startMs) ? std::clamp(startMs, 0.0, length) : 0.0;
  auto channel =
      std::make_shared<SoundChannel>(SoundChannel::Key{}, *this, sound, voice, from, transform);
  channels_[static_cast<std::size_t>(voice)] = channel;
  startVoice(voice, sound, msToFrames(from), transform.gains());
  std::weak_ptr<SoundChannel> weak = channel;
  // A 3000 ms sound started at 2500 completes 500 ms later. The weak pointer keeps the pending
  // task from holding the channel alive.
  channel->endTask_ = loop_.delay(length - from, [weak] {
    if (auto c = weak.lock()) c->finish();
  });
  bindOwner(*channel, owner);
  return channel;
}

std::shared_ptr<SoundChannel> SoundSystem::playQueue(std::shared_ptr<SoundQueue> queue,
                                                     const SoundTransform& transform,
                                                     Scope* owner) {
  if (!queue || (owner && owner->ended())) return nullptr;
  int voice = acquireFor("a video's sound");
  if (voice < 0) return nullptr;
  auto channel =
      std::make_shared<SoundChannel>(SoundChannel::Key{}, *this, nullptr, voice, 0, transform);
  channels_[static_cast<std::size_t>(voice)] = channel;
  MixCommand cmd;
  cmd.kind = MixCommand::Kind::Start;
  cmd.voice = voice;
  // Read before the move below: the command carries a bare pointer, and the shared one travels
  // beside it to the device.
  cmd.queue = queue.get();
  cmd.gainLeft = transform.gains().left;
  cmd.gainRight = transform.gains().right;
  device_->submit(cmd, std::move(queue));
  bindOwner(*channel, owner);
  return channel;
}

int SoundSystem::acquireFor(const std::string& what) {
  int voice = acquireVoice();
  if (voice < 0)
    log("Sound: no free channel for " + what + " (at most " + std::to_string(kChannelLimit) +
        " sounds at once)");
  return voice;
}

void SoundSystem::bindOwner(SoundChannel& channel, Scope* owner) {
  if (!owner) return;
  std::weak_ptr<SoundChannel> weak = channel.shared_from_this();
  channel.owner_ = owner;
  channel.ownerToken_ = owner->onEnd([weak] {
    if (auto c = weak.lock()) c->stop();
  });
}

void SoundSystem::stopAll() {
  for (auto& slot : channels_) {
    // The local copy keeps the channel alive through stop(), even if its slot is cleared on the
    // way.
    if (auto channel = slot) channel->stop();
  }
  for (TimelineSoundTrack* track : std::set<TimelineSoundTrack*>(tracks_)) track->silence();
}

// Counts channels only; a voice held by a timeline sound is missing here but does lower
// freeVoices().
int SoundSystem::playingChannels() const {
  return static_cast<int>(std::count_if(channels_.begin(), channels_.end(),
                                        [](const auto& c) { return c != nullptr; }));
}

int SoundSystem::freeVoices() const {
  return static_cast<int>(std::count(busy_.begin(), busy_.end(), false));
}

// Claims the lowest free voice: with 0 and 1 busy it returns 2. The caller must give it back with
// releaseVoice().
int SoundSystem::acquireVoice() {
  auto it = std::find(busy_.begin(), busy_.end(), false);
  if (it == busy_.end()) return -1;
  *it = true;
  return static_cast<int>(it - busy_.begin());
}

void SoundSystem::startVoice(int voice, std::shared_ptr<const SoundData> sound,
                             std::int64_t startFrame, StereoGain gain) {
  MixCommand cmd;
  cmd.kind = MixCommand::Kind::Start;
  cmd.voice = voice;
  cmd.sound = sound.get();
  cmd.startFrame = startFrame;
  cmd.gainLeft = gain.left;
  cmd.gainRight = gain.right;
  device_->submit(cmd, std::move(sound));
}

void SoundSystem::setVoiceGain(int voice, StereoGain gain) {
  MixCommand cmd;
  cmd.kind = MixCommand::Kind::SetGain;
  cmd.voice = voice;
  cmd.gainLeft = gain.left;
  cmd.gainRight = gain.right;
  device_->submit(cmd);
}

void SoundSystem::releaseVoice(int voice) {
  // The -1 of a failed acquireVoice() is ignored here.
  if (voice < 0 || voice >= Mixer::kVoices) return;
  MixCommand cmd;
  cmd.kind = MixCommand::Kind::Stop;
  cmd.voice = voice;
  // Sent before the voice is marked free, so the Start of its next user comes after this Stop.
  device_->submit(cmd);
  busy_[static_cast<std::size_t>(voice)] = false;
}

}  // namespace lectern::rt
