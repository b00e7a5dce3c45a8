/*
 * Guards both changes of state with the matching hears test, so an unheard event changes nothing.
 */
#include "content/focus_watch.h"

namespace lectern::content {

bool FocusWatch::loss() {
  if (!hearsLoss()) return false;
  state_ = State::WatchingBoth;
  return true;
}

bool FocusWatch::focusReturn() {
  if (!hearsReturn()) return false;
  state_ = State::WatchingLoss;
  return true;
}

}  // namespace lectern::content
