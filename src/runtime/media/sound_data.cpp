/*
 * Trims decoded samples to whole stereo frames: five floats make two frames, and the fifth is
 * dropped.
 */
#include "runtime/media/sound_data.h"

#include <utility>

namespace lectern::rt {

SoundData::SoundData(std::vector<float> samples, std::string name)
    : samples_(std::move(samples)), name_(std::move(name)) {
  frames_ = static_cast<std::int64_t>(samples_.size() / kOutputChannels);
  samples_.resize(static_cast<std::size_t>(frames_) * kOutputChannels);
}

}  // namespace lectern::rt
