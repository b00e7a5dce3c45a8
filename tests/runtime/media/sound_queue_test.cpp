// The queue between a sound's decoder and the mixer: bounded, in order across its wrap, and
// keeping the sound's place when the mixer finds it short.
#include "runtime/media/sound_queue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace lectern::rt::testing {
namespace {

// `count` frames numbered from `first`, both sides alike.
std::vector<float> frames(int first, int count) {
  std::vector<float> v;
  for (int i = first; i < first + count; ++i) v.insert(v.end(), {float(i), float(i)});
  return v;
}

TEST(SoundQueueTest, TakesNoMoreThanItHoldsAndKeepsOrderAcrossTheWrap) {
  SoundQueue q(100);
  ASSERT_EQ(q.capacity(), 128);  // a power of two
  EXPECT_EQ(q.push(frames(0, 200).data(), 200), 128);
  EXPECT_EQ(q.push(frames(128, 10).data(), 10), 0);  // full
  std::vector<float> out(2 * 100);
  EXPECT_EQ(q.pull(out.data(), 100, false), 100);
  EXPECT_EQ(out[2 * 99], 99);
  EXPECT_EQ(q.push(frames(128, 72).data(), 72), 72);  // over the end of the buffer
  EXPECT_EQ(q.buffered(), 100);
  EXPECT_EQ(q.pull(out.data(), 100, false), 100);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(out[2 * i + 1], 100 + i);
  EXPECT_EQ(q.pushed(), 200);
}

TEST(SoundQueueTest, FramesTheMixerFoundMissingAreDroppedWhenTheyCome) {
  SoundQueue q(256);
  std::vector<float> out(2 * 64, -1);
  EXPECT_EQ(q.pull(out.data(), 64, false), 0);  // heard as silence: 64 frames owed
  q.push(frames(0, 100).data(), 100);
  EXPECT_EQ(q.pull(out.data(), 32, false), 32);
  EXPECT_EQ(out[0], 64);  // the sound kept its place on the clock
  q.finish();
  EXPECT_EQ(q.pull(out.data(), 64, false), 4);
  EXPECT_TRUE(q.drained());
}

TEST(SoundQueueTest, APullThatWaitsGetsWhatTheDecoderPushesMeanwhile) {
  SoundQueue q(64);
  std::thread decoder([&] {
    for (int at = 0; at < 300; at += 20) {
      auto chunk = frames(at, 20);
      for (int done = 0; done < 20;) {
        done += static_cast<int>(q.push(chunk.data() + 2 * done, 20 - done));
        if (done < 20) q.waitForRoom(std::chrono::milliseconds(5));
      }
    }
    q.finish();
  });
  std::vector<float> out(2 * 400);
  EXPECT_EQ(q.pull(out.data(), 400, true), 300);  // more than the queue holds at once
  decoder.join();
  for (int i = 0; i < 300; ++i) ASSERT_EQ(out[2 * i], i);
  EXPECT_TRUE(q.drained());
}

}  // namespace
}  // namespace lectern::rt::testing
