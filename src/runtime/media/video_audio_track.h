#pragma once
// The sound track of a video file, decoded as it plays. A worker thread with its own demuxer
// over the file decodes the first audio stream from a given time into a SoundQueue, in the
// mixer's format, and stays at most the queue's length ahead of what the mixer has played, so
// the memory it takes does not grow with the length of the file. It lines up with the video's
// clock: the queue starts exactly at the time asked for (silence before a track that starts
// late, the part before it cut off).
#include <filesystem>
#include <memory>

extern "C" {
struct AVFormatContext;
}

namespace lectern::rt {

class SoundQueue;

class VideoAudioTrack {
 public:
  // How far ahead of the mixer the sound is decoded.
  static constexpr double kAheadMs = 2000;

  // Starts the worker; it opens the file and waits for a start.
  explicit VideoAudioTrack(std::filesystem::path path);
  // Stops the worker and waits for it (it stops within one packet).
  ~VideoAudioTrack();
  VideoAudioTrack(const VideoAudioTrack&) = delete;
  VideoAudioTrack& operator=(const VideoAudioTrack&) = delete;

  // A new queue that the worker fills with the sound from `seconds` on; the queue given before
  // is abandoned (nothing more goes into it). A file without a sound track that opens gives a
  // queue that finishes empty.
  std::shared_ptr<SoundQueue> startAt(double seconds);
  // Abandons the queue given last.
  void stop();

  struct Shared;

 private:
  std::unique_ptr<Shared> shared_;
};

// Seconds of the file's own clock at which its timeline starts (the video's time 0).
double videoTimelineOrigin(const AVFormatContext* format);

}  // namespace lectern::rt
