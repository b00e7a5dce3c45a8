#pragma once
// The last step of reading one timeline: its frame count (given, or the last frame that any of
// its children names), open spans closed at that count, keys sorted and checked against their
// spans, goto labels resolved, and instance names and masks checked among siblings.
#include <optional>

#include "runtime/module/diagnostics.h"
#include "runtime/module/module_desc.h"

namespace lectern::rt::module {

void finishTimeline(TimelineDesc& tl, std::optional<int> length, Diagnostics& diags);

}  // namespace lectern::rt::module
