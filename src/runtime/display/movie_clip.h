#pragma once
// A container with numbered frames, built from a timeline description shared by every instance
// of the clip (a clip without one has a single frame).
//
// Frames are numbered from 1. A request for a frame below 1 shows frame 1; one above the frame
// count shows the last frame. A new clip shows frame 1 and plays: once it is on the stage, each
// frame tick first gives it its frame 1 (the frame's actions and script run), then moves it one
// frame per tick, wrapping from the last frame to frame 1. Clips off the stage do not move.
//
// Arriving on a frame (by a tick, a goto, next or prev) builds the frame's timeline children at
// once, so they are reachable by name straight after a goto. Then the frame's code runs: first
// the actions the art carries (in their order), then the script that code attached. A goto runs
// the new frame's code before it returns; a tick's arrival runs it in the tick's script phase,
// after the enter-frame broadcast (see FrameTicker). A goto to the frame the clip already shows
// changes only whether it plays. When a frame's code moves the clip to another frame, the rest
// of the old frame's code is skipped and the new frame's code runs after the current script
// returns (never nested in it).
//
// Children that code adds are kept across frames; the timeline's own children are stacked as
// TimelinePlayer describes (code's children stay where code put them, normally on top).
//
// Frame scripts: one per frame; attaching another replaces it, attaching an empty function
// removes it. Attaching to the frame the clip already shows does not run it: it runs on the next
// arrival; one on a frame past the last never runs. A script attached with an owner is never run
// after the owner is destroyed, and it belongs to the owner's scope: ending that scope removes it.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/container.h"
#include "runtime/display/timeline_def.h"
#include "runtime/display/timeline_player.h"

namespace lectern::rt {

class MovieClip : public Container {
 public:
  using FrameScript = std::function<void()>;
  struct FrameLabel {
    std::string name;
    int frame = 1;
  };

  MovieClip();
  explicit MovieClip(std::shared_ptr<const TimelineDef> def);
  ~MovieClip() override;

  int currentFrame() const { return frame_; }
  int totalFrames() const { return total_; }
  bool isPlaying() const { return playing_; }
  // The label of the current frame, or of the nearest labelled frame before it ("" if none).
  std::string currentLabel() const;
  // Every label, by frame.
  std::vector<FrameLabel> labels() const;

  void play();
  void stop();
  void gotoAndStop(int frame);
  void gotoAndPlay(int frame);
  // By label; an unknown label is logged and changes nothing.
  void gotoAndStop(std::string_view label);
  void gotoAndPlay(std::string_view label);
  // One frame on / back, then stopped; on the last / first frame the clip only stops.
  void nextFrame();
  void prevFrame();

  void addFrameScript(int frame, FrameScript script, const Trackable* owner = nullptr);
  bool hasFrameScript(int frame) const;

  const std::shared_ptr<const TimelineDef>& timeline() const { return def_; }
  // The object that the timeline's placement `index` has on this frame (null if none).
  std::shared_ptr<DisplayObject> placedObject(std::size_t index) const {
    return player_.placed(index);
  }

  // --- For FrameTicker ---
  // The tick's first phase: give the clip its first frame, or move a playing clip one frame.
  // Returns whether the clip now owes frame code for the script phase.
  bool advanceForTick();
  bool owesFrameCode() const { return owesCode_; }
  // Runs the code owed for the frame the clip arrived on (nothing when none is owed).
  void runFrameCode();

 private:
  struct ScriptSlot;
  using ScriptTable = std::map<int, std::shared_ptr<ScriptSlot>>;

  void gotoFrame(int frame, bool play);
  bool gotoLabel(std::string_view label, bool play);
  void arrive(int frame);
  void runActions(int frame, std::uint64_t visit);
  void runScript(int frame);
  void updateSounds(bool enteredFrame);
  void stopSounds();
  void watchStageForSounds(bool watch);

  std::shared_ptr<const TimelineDef> def_;
  TimelinePlayer player_;
  int total_ = 1;
  int frame_ = 1;
  bool playing_ = true;
  bool owesCode_ = true;  // frame 1's code is owed until the first tick gives it
  bool runningCode_ = false;
  std::uint64_t visit_ = 0;  // bumped at each arrival
  std::shared_ptr<ScriptTable> scripts_;
  std::vector<bool> soundOn_;
  bool watchingStage_ = false;
};

}  // namespace lectern::rt
