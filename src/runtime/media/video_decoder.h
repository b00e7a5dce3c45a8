#pragma once
// The worker side of a video stream: one thread decodes the pictures of a local file into a
// small queue of ARGB32 frames (filled again a few at a time once it runs low), each converted
// once, straight to the size it is shown at (with as many of FFmpeg's threads as the pictures' rate
// needs while playing, and up to one per core from a seek to its target, so that a seek gets there
// at once), another decodes its sound a bounded amount ahead of what plays (video_audio_track.h).
// The loop thread only takes what is ready (or, on the virtual clock, waits for it, so that tests
// see the same frames on every run); it never waits for decoding otherwise.
//
// Times are seconds on the video's clock: 0 is the start of the file's timeline.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "runtime/media/video_metadata.h"
#include "runtime/media/video_picture_size.h"

namespace lectern::rt {

class RasterPicture;
class SoundQueue;
class VideoAudioTrack;

struct VideoFrame {
  std::shared_ptr<const RasterPicture> picture;  // at the size asked for, or the video's own
  double time = 0;
  int videoWidth = 0, videoHeight = 0;  // the video's own size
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
  static constexpr std::size_t kQueueFrames = 6;

  // The threads that decode pictures of this size and rate while playing: one for up to a
  // full-HD film's pixel rate, one more for each such share beyond it, at most one per core.
  static int playingThreads(int width, int height, double fps);

  // Starts decoding at once.
  explicit VideoDecoder(std::filesystem::path path);
  // Stops both threads and waits for them (each stops within one packet), and gives the memory
  // they freed back to the system.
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

  // The size frames are converted to from now on (frames queued already keep theirs). A size
  // past what a screen shows converts at the video's own size.
  void setPictureSize(PictureSize size);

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
