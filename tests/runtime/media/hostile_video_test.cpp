// Video files that a book should not hold: in a container its videos do not come in (a network
// session among them), declaring more than a video may cost, with a sound track that starts
// long after its pictures, or cut short. Each is refused with its reason, or plays to an end.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "runtime/core/cost_limits.h"
#include "runtime/core/log.h"
#include "runtime/media/held_sockets.h"
#include "runtime/media/media_fixture.h"
#include "runtime/media/sound_queue.h"
#include "runtime/media/video_decoder.h"
#include "runtime/media/video_sample.h"
#include "runtime/media/video_stream.h"
#include "runtime/platform/temp_folder.h"

namespace lectern::rt::testing {
namespace {

std::string readText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Seven lines that make FFmpeg's session demuxer bind UDP ports and wait for packets.
std::string sessionText() {
  return readText(std::filesystem::path(LECTERN_TEST_SOURCE_DIR) / ".." / "fuzz" / "seeds" /
                  "sound" / "session.sdp");
}

// Memory the process holds, in MB.
double residentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

class HostileVideoTest : public MediaTest {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TempFolder;
    writeSampleVideo(file("clip.mp4"), SampleVideo{});
    SampleVideo matroska;
    matroska.container = "matroska";
    writeSampleVideo(file("clip.mkv"), matroska);
    writeFile(file("session.mp4"), sessionText());
    writeFile(file("playlist.mp4"), "#EXTM3U\n#EXT-X-TARGETDURATION:3\n#EXTINF:3,\n" +
                                        file("clip.mp4") + "\n#EXT-X-ENDLIST\n");
    writeFile(file("joined.mp4"), "ffconcat version 1.0\nfile '" + file("clip.mp4") + "'\n");
    SampleVideo late;
    late.soundDelay = 3000;
    writeSampleVideo(file("late_sound.mp4"), late);
    // The first part of a file whose index comes before its data, as a download cut off.
    SampleVideo whole;
    whole.faststart = true;
    writeSampleVideo(file("cut.mp4"), whole);
    std::filesystem::resize_file(file("cut.mp4"), std::filesystem::file_size(file("cut.mp4")) / 2);
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  static std::string file(const char* name) { return (*folder_ / name).string(); }

  HostileVideoTest() {
    stream = VideoStream::create(&scope);
    stream->on(VideoStream::kStatus, [this](Event& e) {
      auto& status = static_cast<VideoStatusEvent&>(e);
      heard.push_back(std::string(status.code()));
      why = status.why;
    });
  }

  static TempFolder* folder_;
  Scope scope;
  std::shared_ptr<VideoStream> stream;
  std::vector<std::string> heard;
  std::string why;  // of the last notice
};
TempFolder* HostileVideoTest::folder_ = nullptr;

using Strings = std::vector<std::string>;

// The decoder tells what the data is before any demuxer but the book's runs: the session's
// ports are never bound and the refusal comes at once, not after its wait for packets.
TEST_F(HostileVideoTest, DataInAnotherContainerIsRefusedBeforeItOpensAnything) {
  struct Case {
    const char* name;
    const char* why;
  };
  const Case cases[] = {
      {"session.mp4", "sdp data, not MP4"},
      {"clip.mkv", "matroska data, not MP4"},
      {"playlist.mp4", "not a media file"},
      {"joined.mp4", "not a media file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    const auto before = heldSockets();
    {
      VideoDecoder decoder(file(c.name));
      auto result = decoder.openResult(true);
      ASSERT_TRUE(result);
      EXPECT_EQ(result->kind, VideoOpenResult::Kind::NotMedia);
      EXPECT_NE(result->why.find(c.why), std::string::npos) << result->why;
      EXPECT_EQ(heldSockets(), before);  // while the decoder is still there
    }
    EXPECT_TRUE(log.lines().empty());  // no wait ran out

    heard.clear();
    stream->play(file(c.name));
    loop.advance(100);
    EXPECT_EQ(heard, (Strings{"play.failed"}));
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
  }
}

// What the headers declare is weighed before any picture is decoded.
TEST_F(HostileVideoTest, AVideoPastItsCostLimitsIsRefusedFromItsHeaders) {
  struct Case {
    const char* what;
    CostLimits limits;
    const char* name;
    const char* why;
  };
  auto narrowed = [](auto change) {
    CostLimits l;
    change(l);
    return l;
  };
  const Case cases[] = {
      {"side", narrowed([](CostLimits& l) { l.videoSide = 31; }), "clip.mp4",
       "pictures of 32 x 24 pixels, more than a video may have (31 a side, "},
      {"pixels", narrowed([](CostLimits& l) { l.videoPixels = 32 * 24 - 1; }), "clip.mp4",
       "pictures of 32 x 24 pixels"},
      {"rate", narrowed([](CostLimits& l) { l.videoFrameRate = 9; }), "clip.mp4",
       "10 pictures a second, more than 9"},
      {"length", narrowed([](CostLimits& l) { l.videoSeconds = 2; }), "clip.mp4",
       "3 seconds long, more than 2"},
      {"late sound", CostLimits{}, "late_sound.mp4",
       "its sound starts 3000 seconds after its start, more than 600"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedCostLimits limits(c.limits);
    heard.clear();
    stream->play(file(c.name));
    loop.advance(100);
    EXPECT_EQ(heard, (Strings{"play.failed"}));
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
  }
  CostLimits exact;  // the limits themselves pass
  exact.videoSide = 32;
  exact.videoPixels = 32 * 24;
  exact.videoFrameRate = 10;
  exact.videoSeconds = 3.1;  // the sound's encoder pads it a little
  ScopedCostLimits limits(exact);
  heard.clear();
  stream->play(file("clip.mp4"));
  loop.advance(100);
  EXPECT_EQ(heard, (Strings{"play.start"})) << why;
  stream->close();  // its workers are done with the limits before they go
}

// Where a late track may be, the silence before it is made as it plays, never all at once
// (3000 s of it would be a gigabyte).
TEST_F(HostileVideoTest, TheSilenceBeforeALateSoundIsMadeAsItPlays) {
  CostLimits lenient;
  lenient.videoSoundDelay = 4000;
  ScopedCostLimits limits(lenient);
  device().startCapture();
  const double before = residentMb();
  stream->play(file("late_sound.mp4"));
  loop.advance(1500);
  EXPECT_EQ(heard, (Strings{"play.start"}));
  EXPECT_EQ(stream->state(), VideoStream::State::Playing);
  auto queue = stream->soundQueue();
  ASSERT_NE(queue, nullptr);
  EXPECT_LE(queue->buffered(), queue->capacity());
  EXPECT_LT(residentMb() - before, 200);
  device().sync();
  const auto& captured = device().captured();
  EXPECT_TRUE(std::all_of(captured.begin(), captured.end(), [](float s) { return s == 0; }));
  stream->close();
}

// A file whose data runs out before the length it declares ends where its data does, as any
// video ends, and says so once; it seeks, pauses and plays again within what it holds.
TEST_F(HostileVideoTest, AClipCutShortEndsWhereItsDataRunsOut) {
  LogCapture log;
  stream->play(file("cut.mp4"));
  loop.advance(100);
  ASSERT_EQ(heard, (Strings{"play.start"}));
  ASSERT_TRUE(stream->duration());
  const double end = *stream->duration();
  EXPECT_GT(end, 0.3);
  EXPECT_LT(end, 2.5);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].rfind("Video " + file("cut.mp4") + ": its data runs out at ", 0), 0u)
      << log.lines()[0];
  EXPECT_NE(log.lines()[0].find(" of the 3.0 s it declares"), std::string::npos);

  loop.advance(4000);
  EXPECT_EQ(heard, (Strings{"play.start", "play.stop"}));
  EXPECT_EQ(stream->state(), VideoStream::State::Ended);
  EXPECT_DOUBLE_EQ(stream->time(), end);

  stream->seek(2.9);  // past the data: held to where it ends
  EXPECT_LE(stream->time(), end);
  stream->seek(end / 2);
  stream->resume();
  loop.advance(100);
  EXPECT_EQ(stream->state(), VideoStream::State::Playing);
  stream->pause();
  stream->resume();
  loop.advance(4000);
  EXPECT_EQ(heard, (Strings{"play.start", "play.stop", "play.stop"}));
  EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
}  // namespace lectern::rt::testing
