#pragma once
// The controls of one copy of the page control bar, found by instance name: the page's own bar
// (its controls stand on the page) or the full-screen bar `maxBar`.
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/movie_clip.h"

namespace lectern::players {

struct BarControls {
  rt::Container* space = nullptr;  // the page or maxBar: the bar's coordinates
  std::shared_ptr<rt::DisplayObject> play, pause, stop;
  std::shared_ptr<rt::MovieClip> timeline;  // the knob
  std::shared_ptr<rt::MovieClip> timebar;   // the progress fill, also pressed to seek
  std::shared_ptr<rt::MovieClip> volume;    // the pop-up: frame 1 closed, 2 open
  std::shared_ptr<rt::DisplayObject> vol;   // its toggle
  std::shared_ptr<rt::DisplayObject> min;   // maxBar only: restore

  // Finds the controls in `space`; the names of the required ones that are missing go into
  // `missing` (with `prefix` before each).
  static BarControls find(rt::Container& space, bool fullScreen, const std::string& prefix,
                          std::vector<std::string>& missing);
  void closePopUp() const {
    if (volume) volume->gotoAndStop(1);
  }
};

}  // namespace lectern::players
