#pragma once
// The content page's watch on the application's focus, as a state machine. It listens for a
// loss from the end of the page's start-up, for a return only after a loss, and for nothing once
// the page has cleaned up. A return that comes first is not heard, so a controller is never
// resumed before it was paused.
namespace lectern::content {

class FocusWatch {
 public:
  enum class State { WatchingNothing, WatchingLoss, WatchingBoth };

  State state() const { return state_; }
  bool hearsLoss() const { return state_ != State::WatchingNothing; }
  bool hearsReturn() const { return state_ == State::WatchingBoth; }

  // End of the start-up.
  void start() { state_ = State::WatchingLoss; }
  // True when the loss is heard: the controller is to be paused (every loss, also a second
  // one before the return).
  bool loss();
  // True when the return is heard: the controller is to be resumed.
  bool focusReturn();
  // The clean-up.
  void end() { state_ = State::WatchingNothing; }

 private:
  State state_ = State::WatchingNothing;
};

}  // namespace lectern::content
