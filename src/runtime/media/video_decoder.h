#pragma once
// The worker side of a video stream: one thread decodes the pictures of a local file into a
// small queue of ARGB32 frames (with as many of FFmpeg's threads as the machine has, so that a
// seek reaches its target at once), another decodes its sound a bounded amount ahead of what
// plays (video_audio_track.h). The loop thread only takes what is ready (or, on the virtual
// clock, waits for it, so that tests see the same frames on every run); it never waits for
// decoding otherwise.
//
// Times are seconds on the video's clock: 0 is the start of the file's timeline.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "runtime/media/video_metadata.h"

namespace lectern::rt {

class RasterPicture;
class SoundQueue;
class VideoAudioTrack;

struct VideoFrame {
  std::shared_ptr<const RasterPicture> picture;
  double time = 0;
};

struct VideoOpenResult {
  enum class Kind { Opened, NotFound, NotMedia };
  Kind kind = Kind::NotFound;
  std::string why;
  VideoMetadata metadata;
  std::int64_t fileSize = 0;
  bool hasPictures = false;
  bool hasSound = false;
  // When the file holds less than it declares: why it ends sooner (the metadata's duration is
  // where its data ends).
  std::string shortened;
};

class VideoDecoder {
 public:
  static constexpr std::size_t kQueueFrames = 4;

  // Starts decoding at once.
  explicit VideoDecoder(std::filesystem::path path);
  // Stops both threads and waits for them (each stops within one packet).
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  // The outcome of opening the file, once known. With `wait`, blocks until it is.
  std::optional<VideoOpenResult> openResult(bool wait);

  // The file's sound from `seconds` on, decoded into a new queue while it plays; the queue
  // given before is abandoned. Only for a file that has sound.
  std::shared_ptr<SoundQueue> soundFrom(double seconds);
  // Abandons the queue given last.
  void stopSound();

  // Drops every queued frame and decodes from `seconds` on: the first frame then queued is
  // the one showing at that time.
  void seek(double seconds);

  struct Pick {
    std::optional<VideoFrame> frame;  // the frame to show now, when a newer one is due
    bool settled = false;             // a later frame is queued, or decoding has reached the end
    std::optional<double> end;        // where the pictures end, once decoding has reached it
    bool undecodable = false;         // decoding has reached the end without one picture
    std::string failure;              // decoding has stopped on a fault, and why
  };
  // Takes the frames due at `time` off the queue and hands back the last of them; with
  // `anyFirst`, the first queued frame counts as due whatever its time (to show a picture at
  // once after opening or seeking). With `wait`, blocks until the pick is settled.
  Pick take(double time, bool anyFirst, bool wait);

  // What the loop thread and the workers share (defined with the workers).
  struct Shared;

 private:
  std::unique_ptr<Shared> shared_;
  std::thread worker_;
  std::unique_ptr<VideoAudioTrack> sound_;
};

}  // namespace lectern::rt
