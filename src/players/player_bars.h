#pragma once
// The page control bar as the animation and the video player both drive it: its two copies
// (the page's own and the full-screen `maxBar`), the holder `mc_ani`, `btn_max` and the
// optional two-file selector, found on the page by name; the knob ranges; moving both knobs
// and both fills together; and the delay after which the full-screen bar hides itself.
//
// What the players do with a press stays theirs: this holds and moves the controls only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "players/bar_controls.h"
#include "players/bar_rules.h"
#include "runtime/core/loop.h"
#include "runtime/core/trackable.h"

namespace lectern::rt {
class Scope;
}

namespace lectern::players {

class PlayerBars : public rt::Trackable {
 public:
  static constexpr double kHideDelayMs = 3000;

  PlayerBars() = default;
  PlayerBars(const PlayerBars&) = delete;
  PlayerBars& operator=(const PlayerBars&) = delete;
  ~PlayerBars() override;

  // Finds the controls on `page`; the names of the required ones that are missing go into
  // `missing`.
  void find(rt::Container& page, std::vector<std::string>& missing);
  // One log line naming what `missing` lists, for the player called `player`; true when it
  // lists nothing.
  static bool allFound(const std::vector<std::string>& missing, const std::string& player);

  // The ranges from the knobs and fills as they stand now, before the fills go to frame 1.
  void measure(double pageShortBy, double fullShortBy);

  BarControls& of(bool fullScreen) { return fullScreen ? full : page; }
  const KnobRange& rangeOf(bool fullScreen) const { return fullScreen ? fullRange : pageRange; }

  // Both knobs at `fraction` of their ranges.
  void knobsTo(double fraction);
  // Both knobs at their starts and both fills at frame 1.
  void toStart();
  void fillsTo(int frame);
  void closePopUps();
  // Starts dragging the knob of one bar along its range, stopping `shortBy` before its end.
  void startKnobDrag(bool fullScreen, double shortBy);

  // The full-screen bar hides itself after kHideDelayMs: `hide` then runs (it belongs to
  // `scope`). Arming again starts the delay anew.
  void armHide(rt::Scope* scope, std::function<void()> hide);
  void cancelHide();
  bool hidePending() const;

  BarControls page;  // the page's own bar
  BarControls full;  // maxBar's
  std::shared_ptr<rt::MovieClip> maxBar;
  std::shared_ptr<rt::MovieClip> holder;  // mc_ani
  std::shared_ptr<rt::DisplayObject> btnMax;
  std::shared_ptr<rt::MovieClip> btnOne, btnTwo;  // the selector, when the page has one
  KnobRange pageRange;                            // TIMELINE_MIN, TIMELINE_MAX
  KnobRange fullRange;                            // MAX_TIMELINE_MIN, MAX_TIMELINE_MAX

 private:
  rt::TaskId hideId_ = 0;
};

}  // namespace lectern::players
