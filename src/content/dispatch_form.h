#pragma once
// The three forms of the content page's dispatch. They differ only in how many rows of the
// dispatch table they know: the first knows rows 1 to 32, the second adds "MusicWithAni", the
// third adds "BtnOnly" and "FakeBucket".
#include <optional>
#include <string_view>

namespace lectern::content {

enum class DispatchForm { First, Second, Third };

// The page module's "dispatch" option: "1", "2" or "3"; absent (empty) gives the third form,
// which every newer page uses; anything else gives nothing.
std::optional<DispatchForm> parseDispatchForm(std::string_view option);

// The highest row number the form knows.
int rowsKnown(DispatchForm form);

}  // namespace lectern::content
