#pragma once
// A sound that is decoded while it plays: a bounded queue of frames in the mixer's format that
// one decoder thread fills and the mixer drains. So the memory a sound takes is the queue's,
// however long the sound.
//
// Neither side allocates or locks on the way. The mixer never waits for the decoder: a frame
// that is not there yet is heard as silence and skipped when it arrives, so the sound keeps its
// place on the clock. Only a renderer on the loop thread for the virtual clock pulls with
// `wait`, so that every run hears the same samples; the decoder wakes it when frames come.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

namespace lectern::rt {

class SoundQueue {
 public:
  // Holds at least `capacityFrames` stereo frames (rounded up to a power of two).
  explicit SoundQueue(std::int64_t capacityFrames);
  SoundQueue(const SoundQueue&) = delete;
  SoundQueue& operator=(const SoundQueue&) = delete;

  std::int64_t capacity() const { return capacity_; }

  // --- The decoder's side ---
  // Takes as many of `count` interleaved frames as there is room for; returns how many.
  std::int64_t push(const float* frames, std::int64_t count);
  // Waits until there is room for a frame, the queue is abandoned or `limit` has passed.
  void waitForRoom(std::chrono::milliseconds limit);
  // Nothing more will come.
  void finish();
  // The player has let go of the queue: the decoder stops filling it.
  void abandon();
  bool abandoned() const { return abandoned_.load(std::memory_order_acquire); }

  // --- The mixer's side ---
  // Writes up to `count` frames into `out` and returns how many. Without `wait`, the frames
  // still to come are owed: that many of the next ones arriving are dropped. With `wait`,
  // blocks (bounded) until `count` frames are there or the queue is finished.
  std::int64_t pull(float* out, std::int64_t count, bool wait);
  // Finished, and nothing is left to pull.
  bool drained() const;

  // --- Either side ---
  // Frames waiting to be pulled.
  std::int64_t buffered() const;
  // Frames pushed since the queue was made.
  std::int64_t pushed() const { return tail_.load(std::memory_order_acquire); }
  bool finished() const { return finished_.load(std::memory_order_acquire); }
  // The loop's side: blocks (up to `limit`) until `frames` are buffered or the queue is
  // finished; true when they are.
  bool waitFor(std::int64_t frames, std::chrono::milliseconds limit);

 private:
  void notify();
  std::int64_t take(float* out, std::int64_t count);

  std::int64_t capacity_;
  std::vector<float> samples_;
  alignas(64) std::atomic<std::int64_t> head_{0};  // frames pulled or dropped
  alignas(64) std::atomic<std::int64_t> tail_{0};  // frames pushed
  std::atomic<bool> finished_{false};
  std::atomic<bool> abandoned_{false};
  std::int64_t owed_ = 0;  // the mixer's side only
  std::mutex mu_;          // only for the waits
  std::condition_variable cv_;
};

}  // namespace lectern::rt
