/*
 * Holds the process's shared sink in a function-local static; the getter lends a raw pointer that
 * owns nothing.
 */
#include "runtime/display/timeline_sound_sink.h"

namespace lectern::rt {
namespace {
std::shared_ptr<TimelineSoundSink>& sinkSlot() {
  static std::shared_ptr<TimelineSoundSink> sink;
  return sink;
}
}  // namespace

void setTimelineSoundSink(std::shared_ptr<TimelineSoundSink> sink) {
  sinkSlot() = std::move(sink);
}

TimelineSoundSink* timelineSoundSink() {
  return sinkSlot().get();
}

}  // namespace lectern::rt
