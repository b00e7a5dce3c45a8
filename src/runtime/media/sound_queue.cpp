/*
 * Keeps audio frames in a ring addressed by two counters that only grow: push() advances tail_
 * after copying in, take() advances head_ after copying out or dropping, and their difference is
 * the fill level. Each counter is written by one side alone, so the copies need no lock. pull()
 * builds on take() and first settles owed_. The blocking calls sleep on cv_ and recheck counters
 * and flags when woken.
 */
#include "runtime/media/sound_queue.h"

#include <algorithm>
#include <cstring>

#include "runtime/media/audio_format.h"

namespace lectern::rt {
namespace {

// A pull that waits gives up after this long, so that a stuck decoder cannot hang a test run.
constexpr auto kLongestWait = std::chrono::seconds(20);

}  // namespace

SoundQueue::SoundQueue(std::int64_t capacityFrames) {
  // 1000 gives 1024, and anything up to 1 gives 1; a power of two lets capacity_ - 1 serve as the
  // wrap mask.
  std::int64_t c = 1;
  while (c < capacityFrames) c <<= 1;
  capacity_ = c;
  samples_.resize(static_cast<std::size_t>(c) * kOutputChannels);
}

std::int64_t SoundQueue::push(const float* frames, std::int64_t count) {
  const std::int64_t tail = tail_.load(std::memory_order_relaxed);
  const std::int64_t head = head_.load(std::memory_order_acquire);
  const std::int64_t n = std::min(count, capacity_ - (tail - head));
  if (n <= 0) return 0;
  // With capacity 8, tail 14 and n 4, at is 6 and first is 2: two frames go to slots 6 and 7, the
  // other two to slots 0 and 1.
  const std::int64_t at = tail & (capacity_ - 1);
  const std::int64_t first = std::min(n, capacity_ - at);
  std::memcpy(samples_.data() + at * kOutputChannels, frames,
              static_cast<std::size_t>(first * kOutputChannels) * sizeof(float));
  std::memcpy(samples_.data(), frames + first * kOutputChannels,
              static_cast<std::size_t>((n - first) * kOutputChannels) * sizeof(float));
  // Released only after the copies, so a reader that sees the new tail also sees the samples.
  tail_.store(tail + n, std::memory_order_release);
  notify();
  return n;
}

void SoundQueue::waitForRoom(std::chrono::milliseconds limit) {
  std::unique_lock lock(mu_);
  cv_.wait_for(lock, limit, [this] { return abandoned() || buffered() < capacity_; });
}

void SoundQueue::finish() {
  finished_.store(true, std::memory_order_release);
  notify();
}

void SoundQueue::abandon() {
  abandoned_.store(true, std::memory_order_release);
  notify();
}

std::int64_t SoundQueue::take(float* out, std::int64_t count) {
  const std::int64_t head = head_.load(std::memory_order_relaxed);
  const std::int64_t tail = tail_.load(std::memory_order_acquire);
  const std::int64_t n = std::min(count, tail - head);
  if (n <= 0) return 0;
  if (out) {
    const std::int64_t at = head & (capacity_ - 1);
    const std::int64_t first = std::min(n, capacity_ - at);
    std::memcpy(out, samples_.data() + at * kOutputChannels,
                static_cast<std::size_t>(first * kOutputChannels) * sizeof(float));
    std::memcpy(out + first * kOutputChannels, samples_.data(),
                static_cast<std::size_t>((n - first) * kOutputChannels) * sizeof(float));
  }
  head_.store(head + n, std::memory_order_release);
  return n;
}

std::int64_t SoundQueue::pull(float* out, std::int64_t count, bool wait) {
  // A pull of 512 that finds 200 leaves 312 owed; if 300 have arrived by the next pull, all are
  // dropped, 12 stay owed and nothing is heard.
  if (owed_ > 0) owed_ -= take(nullptr, owed_);
  std::int64_t got = owed_ > 0 ? 0 : take(out, count);
  if (!wait) {
    if (got < count && !finished()) owed_ += count - got;
    return got;
  }
  const auto deadline = std::chrono::steady_clock::now() + kLongestWait;
  notify();  // room for the decoder
  while (got < count) {
    {
      std::unique_lock lock(mu_);
      const bool ready = cv_.wait_until(
          lock, deadline, [this] { return buffered() > 0 || finished() || abandoned(); });
      if (!ready) break;
    }
    const std::int64_t n = take(out ? out + got * kOutputChannels : nullptr, count - got);
    got += n;
    notify();
    // Frames left in a finished queue are still delivered, since finishing ends the loop only once
    // a take comes back empty.
    if (n == 0 && (finished() || abandoned())) break;
  }
  return got;
}

bool SoundQueue::drained() const {
  return finished() && buffered() == 0;
}

std::int64_t SoundQueue::buffered() const {
  return tail_.load(std::memory_order_acquire) - head_.load(std::memory_order_acquire);
}

bool SoundQueue::waitFor(std::int64_t frames, std::chrono::milliseconds limit) {
  std::unique_lock lock(mu_);
  cv_.wait_for(lock, limit, [&] { return buffered() >= frames || finished() || abandoned(); });
  return buffered() >= frames || finished();
}

// Passing through mu_ after the change means a waiter either has yet to test its condition and
// sees the change, or is already asleep and gets the wake-up. Without it, a wake-up could fall
// between test and sleep.
void SoundQueue::notify() {
  { std::lock_guard lock(mu_); }
  cv_.notify_all();
}

}  // namespace lectern::rt
