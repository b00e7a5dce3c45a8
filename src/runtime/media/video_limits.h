#pragma once
// What a video file's headers declare, weighed before any of it is decoded (the limits are in
// core/cost_limits.h), and where its data really ends when it holds less than it declares.
#include <cstdint>
#include <optional>
#include <string>

#include "runtime/core/cost_limits.h"

extern "C" {
struct AVFormatContext;
}

namespace lectern::rt {

// The reason to refuse the file, if any: the size or rate of its pictures (stream `pictures`),
// its length, or how late its sound (stream `sound`) starts. A stream index below 0: none.
std::optional<std::string> videoRefusal(const AVFormatContext& format, int pictures, int sound,
                                        const CostLimits& limits = costLimits());

// Seconds on the video's clock (0 is its timeline's start) at which the data of a file of
// `fileSize` bytes runs out, when its index places samples past its end (a file cut short):
// the latest time up to which each of the streams `pictures` and `sound` (below 0: none) is
// there in whole. None when everything the index names is in the file, or it tells nothing.
std::optional<double> dataRunsOutAt(const AVFormatContext& format, std::int64_t fileSize,
                                    int pictures, int sound);

}  // namespace lectern::rt
