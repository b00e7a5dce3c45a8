#pragma once
// The one-thread event loop and its clock.
//
// Everything in the program runs from tasks of this loop, one at a time: posted tasks (a later
// turn), one-shot delays, repeating timers and the stage's frame tick. Tasks that are due at the
// same time run in the order they were scheduled. With the virtual clock, tests call advance(ms)
// and every task that falls due in that span runs in order, with now() showing its due time.
//
// There is one current loop per process at a time (the one most recently constructed and still
// alive); runtime services that need to schedule work reach it through Loop::current().
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "runtime/core/scope.h"

namespace lectern::rt {

using TaskId = std::uint64_t;

class Loop {
 public:
  enum class ClockKind { Virtual, Real };

  explicit Loop(ClockKind kind = ClockKind::Virtual, std::uint64_t randomSeed = 20261231);
  ~Loop();
  Loop(const Loop&) = delete;
  Loop& operator=(const Loop&) = delete;

  static Loop& current();
  static bool hasCurrent();

  ClockKind clockKind() const { return kind_; }

  // Milliseconds since the loop started (monotonic).
  double now() const;
  // Calendar time in milliseconds since the Unix epoch. The virtual clock starts at a fixed
  // date so that names built from it are repeatable.
  double calendarMs() const;

  // Runs `fn` on a later turn (after the current task). Returns an id that cancel() accepts.
  TaskId post(std::function<void()> fn, Scope* scope = nullptr);
  // Runs `fn` once after `ms` milliseconds.
  TaskId delay(double ms, std::function<void()> fn, Scope* scope = nullptr);
  // Runs `fn` every `ms` milliseconds until cancelled.
  TaskId every(double ms, std::function<void()> fn, Scope* scope = nullptr);
  // Cancels a pending task; an expired, already-cancelled or unknown id is a no-op.
  void cancel(TaskId id);
  bool pending(TaskId id) const;

  // Virtual clock: moves time forward by `ms`, running every task that falls due, in order.
  // Real clock: runs what is due now (ignores `ms`).
  void advance(double ms);
  // Virtual clock: moves time forward to the absolute time `ms` (no-op when already past).
  void advanceTo(double ms);
  // The absolute due time of the next pending task, or -1 when none is pending.
  double nextDueTime() const { return queue_.empty() ? -1 : queue_.begin()->first.first; }
  // Runs every task that is due at the current time (posted tasks included), then returns.
  void runDue();
  // Milliseconds until the next task is due (0 when one is due now, -1 when none is pending).
  double untilNextDue() const;

  // Uniform pseudo-random number in [0, 1), from a seeded generator.
  double random();
  void seedRandom(std::uint64_t seed) { rng_.seed(seed); }

  // Called after every task (the backends use it to redraw).
  void setAfterTask(std::function<void()> fn) { afterTask_ = std::move(fn); }

  // Runs `fn` at once as a task of its own: an exception is logged, then deferred frees and the
  // after-task hook run as after any task. Backends deliver input this way.
  void runTask(const std::function<void()>& fn);

  // Keeps `object` alive until the current task has finished, so that an object taken out of
  // the display tree inside a handler is freed only after the handler (and the event) ended.
  // Outside any task the object lives until the next task ends or releaseDeferred().
  void keepUntilTaskEnd(std::shared_ptr<const void> object);
  // Drops everything kept by keepUntilTaskEnd (also run after every task).
  void releaseDeferred();

  // Number of pending tasks (for tests of clean-up).
  std::size_t pendingCount() const { return tasks_.size(); }

 private:
  struct Task {
    double due = 0;
    double interval = -1;  // < 0: one-shot
    // Repeating tasks fall due at origin + n * interval, so long runs do not drift.
    double origin = 0;
    std::uint64_t runs = 0;
    std::function<void()> fn;
    Scope* scope = nullptr;
    Scope::Token token = 0;
  };
  // Ordered by (due time, scheduling sequence).
  using Key = std::pair<double, std::uint64_t>;

  TaskId schedule(double due, double interval, std::function<void()> fn, Scope* scope);
  bool runOneDue(double limit);
  void finishTask();

  ClockKind kind_;
  double virtualNow_ = 0;
  double realStart_ = 0;
  std::uint64_t seq_ = 0;
  std::map<Key, TaskId> queue_;
  std::map<TaskId, std::pair<Key, Task>> tasks_;
  std::mt19937_64 rng_;
  std::function<void()> afterTask_;
  std::vector<std::shared_ptr<const void>> deferred_;
  Loop* previous_ = nullptr;
};

}  // namespace lectern::rt
