#pragma once
// The sound of a video file, decoded whole into the mixer's format so that it plays through the
// mixer like any other sound. It lines up with the video's clock: silence is put before a track
// that starts late and the part before the file's start is cut off.
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

extern "C" {
struct AVFormatContext;
}

namespace lectern::rt {

class SoundData;

// Null when the file has no sound or `cancel` was set meanwhile (checked between packets).
// Runs on a worker thread.
std::shared_ptr<const SoundData> decodeVideoSound(const std::filesystem::path& path,
                                                  const std::atomic<bool>& cancel);

// Seconds of the file's own clock at which its timeline starts (the video's time 0).
double videoTimelineOrigin(const AVFormatContext* format);

}  // namespace lectern::rt
