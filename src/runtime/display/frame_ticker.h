#pragma once
// The timeline's share of a frame tick. The stage's tick runs, in order:
//
// 1. Advance (this ticker): every clip on the stage, parents before their children, gets its
//    first frame (a clip whose frame has not had its code yet stays where it is) or, when
//    playing, moves one frame on, wrapping after the last; the new frames' children are built
//    at once, and child clips built this way are visited in the same walk.
// 2. Enter-frame broadcast (the stage): handlers see the new frames and their children.
// 3. Scripts (this ticker): the clips that arrived on a frame in step 1 run its actions and
//    script, in the same order, unless a goto since then already ran them or the clip has left
//    the stage meanwhile (it then runs them on its first tick back).
// 4. Draw (the renderer).
//
// Clips off the stage do not move.
#include <memory>
#include <vector>

namespace lectern::rt {

class Container;
class MovieClip;
class Stage;

class FrameTicker {
 public:
  // Registers the advance and script phases on `stage`'s tick; they last as long as the stage.
  static void attach(Stage& stage);

  // The two phases, for any tree root (the stage's hooks call them with the stage).
  void advance(Container& root);
  void runScripts(Container& root);

 private:
  std::vector<std::shared_ptr<MovieClip>> owing_;  // arrived in this tick's advance, in order
};

}  // namespace lectern::rt
