#pragma once
// FFmpeg's demuxer over bytes we read ourselves (an I/O context over memory or over a file we
// opened), held to the containers the book's media come in. FFmpeg never gets a name to open,
// and nothing it reads can make it open another resource: a demuxer that would (SDP, RTSP,
// playlists, concatenation) is refused before it runs, no protocol is allowed, and a reference
// to another file inside a container is refused when followed.
#include <string>

extern "C" {
struct AVFormatContext;
struct AVIOContext;
}

namespace lectern::rt {

enum class MediaKind { Sound, Video };

// The containers each kind of media may come in, as FFmpeg names its demuxers.
const char* mediaContainers(MediaKind kind);

// Opens a demuxer reading through `io` (which the caller keeps, and frees after the demuxer);
// null with the reason in `why` when the data is in no container `kind` allows.
AVFormatContext* openLocalDemuxer(AVIOContext* io, MediaKind kind, std::string& why);

}  // namespace lectern::rt
