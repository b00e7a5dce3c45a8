#pragma once
// What a video stream tells its listeners: status notices (VideoStream::kStatus) and the file's
// metadata (VideoStream::kMetadata), each as an event sent by the stream to itself.
#include <string>
#include <string_view>

#include "runtime/display/event.h"
#include "runtime/media/video_metadata.h"

namespace lectern::rt {

enum class VideoStatus {
  PlayStart,  // the file is open and playing (or paused) from its start
  PlayStop,   // playing has reached the end of the file
  NotFound,   // no readable file at the location
  Failed,     // the file is there but holds nothing that plays, or its pictures do not decode
};

// The notice's code as text: "play.start", "play.stop", "play.notFound", "play.failed".
constexpr std::string_view videoStatusCode(VideoStatus s) {
  switch (s) {
    case VideoStatus::PlayStart:
      return "play.start";
    case VideoStatus::PlayStop:
      return "play.stop";
    case VideoStatus::NotFound:
      return "play.notFound";
    case VideoStatus::Failed:
      return "play.failed";
  }
  return "";
}

class VideoStatusEvent : public Event {
 public:
  VideoStatusEvent(std::string_view type, VideoStatus status, std::string why = {})
      : Event(type), status(status), why(std::move(why)) {}
  VideoStatus status;
  std::string why;  // for NotFound and Failed: what was wrong, in a few words
  std::string_view code() const { return videoStatusCode(status); }
  bool isError() const { return status == VideoStatus::NotFound || status == VideoStatus::Failed; }
};

class VideoMetadataEvent : public Event {
 public:
  VideoMetadataEvent(std::string_view type, VideoMetadata metadata)
      : Event(type), metadata(std::move(metadata)) {}
  VideoMetadata metadata;
};

}  // namespace lectern::rt
