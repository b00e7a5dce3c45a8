#pragma once
// A local video stream: plays one file by its location (an absolute path or a file URL; no
// server, no network), decoded on worker threads, shown in the video views it is attached to
// and heard through the mixer, its sound decoded a bounded amount ahead as it plays.
//
// The stream's time is the loop's clock: while playing it runs with now(), paused it stands
// still, so on the virtual clock every run shows the same frames at the same times (the loop
// thread then waits for the decoder; on the real clock it never does, and a late frame simply
// shows late). Each time it sets off (the file opened playing, a resume, a seek while playing)
// the time is held until the picture of that place shows and its sound is ready, so that
// pictures and sound start together and nothing races to catch up.
//
// Play, pause, resume, seek and close are requests: what they start is reported later, on loop
// turns of their own, as status notices and a metadata report. Calls made while the file is
// still opening apply once it is open (a pause keeps it paused at its start, a seek moves
// there). Notices of a file that was closed or replaced never arrive. A file that fails (not
// found, not a video, or pictures that turn out not to decode) takes its picture off the
// views, so none of an earlier file stays up.
//
// The stream belongs to its owner scope: ending the scope closes it. The loop must outlive it.
// Views hold the stream they show (make them with make<VideoView>).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/loop.h"
#include "runtime/core/scope.h"
#include "runtime/display/event_dispatcher.h"
#include "runtime/media/sound_transform.h"
#include "runtime/media/video_events.h"
#include "runtime/media/video_metadata.h"
#include "runtime/media/video_picture_size.h"

namespace lectern::rt {

class RasterPicture;
class SoundChannel;
class SoundQueue;
class VideoDecoder;
class VideoView;

class VideoStream : public EventDispatcher, public std::enable_shared_from_this<VideoStream> {
 public:
  // Event types: VideoStatusEvent and VideoMetadataEvent.
  static constexpr std::string_view kStatus = "videoStatus";
  static constexpr std::string_view kMetadata = "videoMetadata";
  // How often the loop looks for decoded frames and for the end.
  static constexpr double kPollMs = 10;

  enum class State { Idle, Opening, Playing, Paused, Ended, Failed };

  // On the current loop. Ending `owner` closes the stream.
  static std::shared_ptr<VideoStream> create(Scope* owner = nullptr);
  ~VideoStream() override;

  // Closes what plays and opens `location` from its start, playing. Reports PlayStart and then
  // the metadata, or NotFound / Failed (with the reason). A relative path or any URL other than
  // a file URL is not found. A file whose pictures do not decode at all reports Failed once
  // that is known, after its PlayStart.
  void play(std::string_view location);
  // Holds the time (and the sound) where it is; no-op unless playing or opening.
  void pause();
  // Plays on from where it was paused; no-op unless paused or opening.
  void resume();
  // Moves to `seconds`, held to 0 and the duration; playing goes on from there, a pause stays.
  // After the end, the stream is paused at the new time. Non-finite values are ignored.
  void seek(double seconds);
  // Stops everything: pictures, sound, pending notices. The time goes back to 0; attached
  // views keep their last picture.
  void close();

  State state() const { return state_; }
  // Seconds into the file (0 until it is open).
  double time() const;
  // A local file is all there once it is open: both are its size then, 0 before and after.
  std::int64_t bytesLoaded() const { return bytesTotal_; }
  std::int64_t bytesTotal() const { return bytesTotal_; }
  // The duration from the file's metadata, once open (none when the file gives none).
  std::optional<double> duration() const { return duration_; }

  // Volume and pan of the stream's sound; a new setting replaces the old one at once.
  const SoundTransform& soundTransform() const { return transform_; }
  void setSoundTransform(const SoundTransform& t);

  // The queue the sound is decoded into while it plays (null while none plays).
  const std::shared_ptr<SoundQueue>& soundQueue() const { return soundQueue_; }

  // The picture showing now (null before the first frame), and a mark that changes with it.
  const std::shared_ptr<const RasterPicture>& picture() const { return picture_; }
  std::uint64_t pictureSerial() const { return pictureSerial_; }
  // Where the picture showing is due on the stream's time (0 while there is none).
  double pictureTime() const { return pictureTime_; }

  struct Key {
   private:
    friend class VideoStream;
    Key() = default;
  };
  VideoStream(Key, Loop& loop, Scope* owner);

 private:
  friend class VideoView;
  void addView(const std::shared_ptr<VideoView>& view);
  // A view was drawn over another size: pictures are converted for the largest view from now
  // on, and a still one again at once.
  void viewResized();

  void poll();
  void ensurePolling();
  void opened();
  bool present();  // true when the picture for the present time is settled
  void show(std::shared_ptr<const RasterPicture> picture, int videoWidth = 0, int videoHeight = 0);
  double limit() const;  // where playing ends (infinity while unknown)
  void setOff();         // holds the time until picture and sound are ready here
  void runWhenReady();   // lets the time run once they are
  void scheduleEnd();
  void reachEnd();
  void fail(VideoStatus status, std::string why);
  void stopSound();
  void stopTasks();
  void notify(VideoStatus status, std::string why = {});
  bool waits() const { return loop_.clockKind() == Loop::ClockKind::Virtual; }

  Loop& loop_;
  Scope* owner_ = nullptr;
  Scope::Token ownerToken_ = 0;
  bool ownerEnded_ = false;
  std::unique_ptr<VideoDecoder> decoder_;
  std::string location_;          // of the file playing, for the log
  std::uint64_t generation_ = 0;  // bumped by every play and close
  State state_ = State::Idle;
  bool pauseWhenOpen_ = false;
  std::optional<double> seekWhenOpen_;
  double basePos_ = 0;  // time at baseAt_
  double baseAt_ = 0;   // loop ms
  std::optional<double> duration_;
  std::optional<double> picturesEnd_;
  std::int64_t bytesTotal_ = 0;
  bool hasSound_ = false;
  bool shownSinceSeek_ = false;
  bool pictureReady_ = false;  // the picture of basePos_ shows, or none will
  bool settingOff_ = false;    // playing, but the time is held until both are ready
  TaskId pollTask_ = 0;
  TaskId firstPoll_ = 0;
  TaskId endTask_ = 0;
  SoundTransform transform_;
  std::shared_ptr<SoundQueue> soundQueue_;
  std::shared_ptr<SoundChannel> channel_;
  std::shared_ptr<const RasterPicture> picture_;
  std::uint64_t pictureSerial_ = 0;
  double pictureTime_ = 0;
  int videoWidth_ = 0, videoHeight_ = 0;  // the video's own size, of the picture showing
  PictureSize pictureSize_;               // what the decoder converts to
  std::vector<std::weak_ptr<VideoView>> views_;
};

}  // namespace lectern::rt
