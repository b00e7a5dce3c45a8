/*
 * Looks up the controls of one bar by instance name in a single pass, collecting the absent names
 * instead of stopping at the first.
 */
#include "players/bar_controls.h"

namespace lectern::players {
namespace {

// Null is both recorded and returned, so the caller goes on searching and must check `missing`
// before using the controls.
template <class T>
std::shared_ptr<T> required(rt::Container& space, const char* name, const std::string& prefix,
                            std::vector<std::string>& missing) {
  auto found = space.childAs<T>(name);
  if (!found) missing.push_back(prefix + name);
  return found;
}

}  // namespace

BarControls BarControls::find(rt::Container& space, bool fullScreen, const std::string& prefix,
                              std::vector<std::string>& missing) {
  using rt::DisplayObject;
  using rt::MovieClip;
  BarControls bar;
  bar.space = &space;
  bar.play = required<DisplayObject>(space, "btn_play", prefix, missing);
  bar.pause = required<DisplayObject>(space, "btn_pause", prefix, missing);
  bar.stop = required<DisplayObject>(space, "btn_stop", prefix, missing);
  bar.timeline = required<MovieClip>(space, "btn_timeline", prefix, missing);
  bar.timebar = required<MovieClip>(space, "mc_timebar", prefix, missing);
  bar.volume = required<MovieClip>(space, "btn_volume", prefix, missing);
  // The toggle lives inside the pop-up; without the pop-up only `btn_volume` is reported.
  if (bar.volume)
    bar.vol = required<DisplayObject>(*bar.volume, "btn_vol", prefix + "btn_volume.", missing);
  // On the page bar `min` stays null and is not reported.
  if (fullScreen) bar.min = required<DisplayObject>(space, "btn_min", prefix, missing);
  return bar;
}

}  // namespace lectern::players
