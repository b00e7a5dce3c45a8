// The decoder's queue itself, taken one frame at a time: what the views show cannot tell a
// picture queued twice from one queued once.
#include "runtime/media/video_decoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "runtime/media/video_sample.h"
#include "runtime/platform/temp_folder.h"

namespace lectern::rt::testing {
namespace {

// Every frame the decoder queues from now to the end of the file, in order, by number (at
// 10 frames a second). A take at a time before the start with `anyFirst` takes the first
// queued frame only.
std::vector<int> queuedToTheEnd(VideoDecoder& decoder) {
  std::vector<int> out;
  for (;;) {
    VideoDecoder::Pick pick = decoder.take(-1, true, true);
    if (!pick.frame) return out;
    out.push_back(static_cast<int>(std::lround(pick.frame->time * 10)));
  }
}

// From a seek the wide decoder runs to the next key frame, where the lean one takes over: the
// pictures the wide one gave are not given again.
TEST(VideoDecoder, AfterASeekEachPictureIsQueuedOnceAndInTurn) {
  TempFolder dir;
  struct Case {
    const char* name;
    int bFrames;
    bool openGroups;
  };
  const Case cases[] = {{"pictures only", 0, false},
                        {"with pictures nothing refers to", 2, false},
                        {"with open groups", 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SampleVideo sample;
    sample.sound = false;
    sample.bFrames = c.bFrames;
    sample.openGroups = c.openGroups;
    const auto file = dir / (std::string(c.name) + ".mp4");
    writeSampleVideo(file, sample);
    VideoDecoder decoder(file);
    const auto opened = decoder.openResult(true);
    ASSERT_TRUE(opened && opened->kind == VideoOpenResult::Kind::Opened);
    decoder.seek(0.55);
    std::vector<int> inTurn(sample.frames - 5);
    std::iota(inTurn.begin(), inTurn.end(), 5);  // from the one showing at the target
    EXPECT_EQ(queuedToTheEnd(decoder), inTurn);
  }
}

}  // namespace
}  // namespace lectern::rt::testing
