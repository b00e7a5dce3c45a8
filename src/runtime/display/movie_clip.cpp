/*
 * Moves a clip's playhead and runs the actions, script and sounds tied to the frame it lands on.
 * Ticks and gotos both go through arrive(), which shows the frame and marks its code as owed;
 * runFrameCode() then pays that debt, straight after a goto but as a separate call after a tick.
 * visit_ tells one stay on a frame from the next, so running code can notice that it has sent the
 * clip elsewhere. Sounds are worked out again from the frame, the playing flag and the stage
 * whenever one of the first two is set.
 */
#include "runtime/display/movie_clip.h"

#include <algorithm>

#include "runtime/core/guarded.h"
#include "runtime/core/log.h"
#include "runtime/display/stage.h"
#include "runtime/display/timeline_sound_sink.h"

namespace lectern::rt {
namespace {

// Frame code that keeps sending its clip to other frames would never end; past this many
// arrivals in one run the rest is dropped and logged.
constexpr int kMaxArrivalsPerRun = 1000;

constexpr std::string_view kSoundWatchKey = "timeline sounds";

}  // namespace

struct MovieClip::ScriptSlot {
  FrameScript fn;
  // Needed because a script without an owner also has an expired `life`; the flag tells it from
  // one whose owner has died.
  bool hasOwner = false;
  std::weak_ptr<const void> life;
  std::weak_ptr<Scope> scope;
  Scope::Token token = 0;

  bool alive() const { return !hasOwner || !life.expired(); }
  // Withdraws the callback left with the owner's scope; does nothing if the scope is gone or was
  // never set.
  void forgetScope() {
    if (auto s = scope.lock()) s->forget(token);
  }
};

MovieClip::MovieClip() : MovieClip(nullptr) {}

MovieClip::MovieClip(std::shared_ptr<const TimelineDef> def)
    : def_(std::move(def)), player_(def_), scripts_(std::make_shared<ScriptTable>()) {
  if (def_) {
    // At least one frame, so that clamping to 1..total_ always has a valid range.
    total_ = std::max(1, def_->frameCount);
    soundOn_.assign(def_->sounds.size(), false);
  }
  player_.showFrame(*this, 0, 1);
}

MovieClip::~MovieClip() {
  // A scope may outlive the clip, so its callbacks are withdrawn here.
  for (auto& [frame, slot] : *scripts_) slot->forgetScope();
  if (auto* sink = timelineSoundSink())
    for (std::size_t i = 0; i < soundOn_.size(); ++i)
      if (soundOn_[i]) sink->soundStopped(id(), i);
}

// The nearest label at or before the current frame: with labels on 1 and 5, frame 3 gives the
// first and frame 7 the second. Without one the result is empty.
std::string MovieClip::currentLabel() const {
  if (!def_) return {};
  std::string best;
  int bestFrame = 0;
  for (const auto& [name, frame] : def_->labels)
    if (frame <= frame_ && frame > bestFrame) {
      best = name;
      bestFrame = frame;
    }
  return best;
}

std::vector<MovieClip::FrameLabel> MovieClip::labels() const {
  std::vector<FrameLabel> out;
  if (!def_) return out;
  for (const auto& [name, frame] : def_->labels) out.push_back({name, frame});
  // Stable, so labels sharing a frame keep the order in which the definition lists them.
  std::stable_sort(out.begin(), out.end(),
                   [](const FrameLabel& a, const FrameLabel& b) { return a.frame < b.frame; });
  return out;
}

void MovieClip::play() {
  playing_ = true;
  updateSounds(false);
}

void MovieClip::stop() {
  playing_ = false;
  updateSounds(false);
}

void MovieClip::gotoAndStop(int frame) {
  gotoFrame(frame, false);
}
void MovieClip::gotoAndPlay(int frame) {
  gotoFrame(frame, true);
}
void MovieClip::gotoAndStop(std::string_view label) {
  gotoLabel(label, false);
}
void MovieClip::gotoAndPlay(std::string_view label) {
  gotoLabel(label, true);
}

// On the last frame this only stops the clip; unlike a tick, it does not wrap.
void MovieClip::nextFrame() {
  gotoFrame(std::min(frame_ + 1, total_), false);
}
void MovieClip::prevFrame() {
  gotoFrame(std::max(frame_ - 1, 1), false);
}

bool MovieClip::gotoLabel(std::string_view label, bool play) {
  if (def_) {
    auto it = def_->labels.find(std::string(label));
    if (it != def_->labels.end()) {
      gotoFrame(it->second, play);
      return true;
    }
  }
  log("Error: no frame label \"" + std::string(label) + "\" in " + name());
  return false;
}

void MovieClip::gotoFrame(int frame, bool play) {
  frame = std::clamp(frame, 1, total_);
  // Set before arrive(), whose sound update reads it.
  playing_ = play;
  // A goto to the frame already shown changes only the playing state; its code does not run again.
  if (frame == frame_) {
    updateSounds(false);
    return;
  }
  auto keep = self();  // frame code may take the clip out of the tree
  arrive(frame);
  runFrameCode();
}

void MovieClip::arrive(int frame) {
  int from = frame_;
  frame_ = frame;
  // The frame number alone is not enough: going from 3 to 5 and back to 3 ends on the same number
  // but is a new visit.
  ++visit_;
  owesCode_ = true;
  markChanged();
  player_.showFrame(*this, from, frame);
  updateSounds(true);
}

// Returns true when the clip has frame code to run in this tick.
bool MovieClip::advanceForTick() {
  if (owesCode_) return true;  // the frame shown has not had its code yet: no move this tick
  if (!playing_ || total_ <= 1) return false;
  arrive(frame_ == total_ ? 1 : frame_ + 1);
  return true;
}

void MovieClip::runFrameCode() {
  // A goto from frame code only records the arrival; this loop runs it once the current
  // script has returned, so chains of gotos do not nest.
  if (runningCode_) return;
  auto keep = self();
  runningCode_ = true;
  int arrivals = 0;
  while (owesCode_) {
    if (++arrivals > kMaxArrivalsPerRun) {
      log("Error: frame code of " + name() + " keeps changing the frame; stopped at frame " +
          std::to_string(frame_));
      owesCode_ = false;
      break;
    }
    // Cleared before the code runs, so a goto made by that code can set it again and keep the loop
    // going.
    owesCode_ = false;
    const int frame = frame_;
    const std::uint64_t visit = visit_;
    runActions(frame, visit);
    // If an action on frame 5 goes to frame 2, the visit has changed: frame 5's script is skipped
    // and the next round runs frame 2.
    if (visit_ == visit) runScript(frame);
  }
  runningCode_ = false;
}

void MovieClip::runActions(int frame, std::uint64_t visit) {
  if (!def_) return;
  auto [first, last] = def_->actions.equal_range(frame);
  // A goto that leaves the frame drops its remaining actions; stop and play do not, as they leave
  // visit_ alone.
  for (auto it = first; it != last && visit_ == visit; ++it) {
    const FrameAction& a = it->second;
    switch (a.kind) {
      case FrameAction::Kind::Stop:
        stop();
        break;
      case FrameAction::Kind::Play:
        play();
        break;
      case FrameAction::Kind::GotoAndStop:
        gotoAndStop(a.targetFrame);
        break;
      case FrameAction::Kind::GotoAndPlay:
        gotoAndPlay(a.targetFrame);
        break;
      case FrameAction::Kind::Dispatch: {
        Event e(a.eventName, true);
        dispatchEvent(e);
        break;
      }
    }
  }
}

void MovieClip::runScript(int frame) {
  auto it = scripts_->find(frame);
  if (it == scripts_->end()) return;
  std::shared_ptr<ScriptSlot> slot = it->second;  // survives a replacement made by the script
  if (!slot->alive() || !slot->fn) return;
  runGuarded([&] { slot->fn(); });
}

// Replaces the frame's script, or just removes it when `script` is empty. With an owner, the
// script goes quiet once the owner dies or its scope ends.
void MovieClip::addFrameScript(int frame, FrameScript script, const Trackable* owner) {
  if (frame < 1) return;
  auto it = scripts_->find(frame);
  if (it != scripts_->end()) {
    it->second->forgetScope();
    scripts_->erase(it);
  }
  if (!script) return;
  auto slot = std::make_shared<ScriptSlot>();
  slot->fn = std::move(script);
  if (owner) {
    slot->hasOwner = true;
    slot->life = owner->lifeToken();
    auto scope = owner->listenerScope();
    if (scope && scope != ownerScope()) {
      if (scope->ended()) return;
      slot->scope = scope;
      // Holds only weak references, so a long-lived scope keeps neither the table nor the script
      // alive.
      slot->token = scope->onEnd([table = std::weak_ptr<ScriptTable>(scripts_), frame,
                                  weakSlot = std::weak_ptr<ScriptSlot>(slot)] {
        auto t = table.lock();
        if (!t) return;
        auto found = t->find(frame);
        // The frame may have been given another script since, so the entry is erased only if it is
        // still this slot.
        if (found != t->end() && found->second == weakSlot.lock()) t->erase(found);
      });
    }
  }
  (*scripts_)[frame] = std::move(slot);
}

bool MovieClip::hasFrameScript(int frame) const {
  auto it = scripts_->find(frame);
  return it != scripts_->end() && it->second->alive();
}

void MovieClip::updateSounds(bool enteredFrame) {
  if (soundOn_.empty()) return;
  Stage* st = stage();
  TimelineSoundSink* sink = timelineSoundSink();
  bool anyOn = false;
  for (std::size_t i = 0; i < soundOn_.size(); ++i) {
    const TimelineSoundDef& s = def_->sounds[i];
    bool heard = playing_ && st && frame_ >= s.firstFrame && frame_ <= s.lastFrame;
    // A sound already on is cued again on each frame entered, but not by a mere play() or a goto
    // to the same frame.
    if (heard && (enteredFrame || !soundOn_[i])) {
      TimelineSoundCue cue;
      cue.clipId = id();
      cue.soundIndex = i;
      cue.sound = &s;
      cue.frame = frame_;
      double fps = st->frameRate();
      // With firstFrame 10, frame 22 at 24 frames per second lies 0.5 seconds in.
      cue.positionSeconds = fps > 0 ? (frame_ - s.firstFrame) / fps : 0;
      // Must be read before soundOn_ is set below, or no cue would ever count as a start.
      cue.starts = !soundOn_[i];
      soundOn_[i] = true;
      if (sink) sink->soundAtFrame(cue);
    } else if (!heard && soundOn_[i]) {
      soundOn_[i] = false;
      if (sink) sink->soundStopped(id(), i);
    }
    anyOn = anyOn || soundOn_[i];
  }
  watchStageForSounds(anyOn);
}

// Runs when the clip leaves the stage. Clearing the flags lets a later updateSounds() start the
// sounds afresh.
void MovieClip::stopSounds() {
  TimelineSoundSink* sink = timelineSoundSink();
  for (std::size_t i = 0; i < soundOn_.size(); ++i)
    if (soundOn_[i]) {
      soundOn_[i] = false;
      if (sink) sink->soundStopped(id(), i);
    }
  watchStageForSounds(false);
}

void MovieClip::watchStageForSounds(bool watch) {
  // Keeps a single listener registered, and only while some sound is on.
  if (watch == watchingStage_) return;
  watchingStage_ = watch;
  if (watch)
    on(Event::kRemovedFromStage, this, kSoundWatchKey, [this](Event&) { stopSounds(); });
  else
    off(Event::kRemovedFromStage, this, kSoundWatchKey);
}

}  // namespace lectern::rt
