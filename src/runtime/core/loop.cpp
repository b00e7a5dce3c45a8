/*
 * Keeps pending tasks in two maps: queue_ orders them by due time and sequence, tasks_ finds them
 * by id and holds their closures. A change to one map must be matched in the other, as schedule(),
 * cancel() and runOneDue() do. The virtual clock moves only in runOneDue() and advanceTo(), while
 * the real one follows the steady clock. Each task that runs ends with finishTask().
 */
#include "runtime/core/loop.h"

#include <chrono>
#include <exception>
#include <string>

#include "runtime/core/guarded.h"
#include "runtime/core/log.h"

namespace lectern::rt {
namespace {
Loop* g_current = nullptr;

double steadyMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// 2026-01-01T08:00:00Z: the virtual clock's calendar origin.
constexpr double kVirtualEpochMs = 1767254400000.0;
}  // namespace

Loop::Loop(ClockKind kind, std::uint64_t randomSeed) : kind_(kind), rng_(randomSeed) {
  realStart_ = steadyMs();
  previous_ = g_current;
  g_current = this;
}

Loop::~Loop() {
  // Drop tasks first: their closures may own objects whose destructors cancel tasks.
  auto tasks = std::move(tasks_);
  tasks_.clear();
  queue_.clear();
  // The scopes' cancel actions hold this loop's address, so they are dropped before it goes.
  for (auto& [id, entry] : tasks)
    if (entry.second.scope) entry.second.scope->forget(entry.second.token);
  tasks.clear();
  releaseDeferred();
  if (g_current == this) g_current = previous_;
}

Loop& Loop::current() {
  return *g_current;
}
bool Loop::hasCurrent() {
  return g_current != nullptr;
}

double Loop::now() const {
  return kind_ == ClockKind::Virtual ? virtualNow_ : steadyMs() - realStart_;
}

double Loop::calendarMs() const {
  if (kind_ == ClockKind::Virtual) return kVirtualEpochMs + virtualNow_;
  using namespace std::chrono;
  return static_cast<double>(
      duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

TaskId Loop::schedule(double due, double interval, std::function<void()> fn, Scope* scope) {
  TaskId id = ++seq_;
  Key key{due, id};
  Task task;
  task.due = due;
  task.interval = interval;
  // every(10) at time 0 gives due 10 and origin 0, so the runs fall at 10, 20, 30.
  task.origin = due - (interval > 0 ? interval : 0);
  task.fn = std::move(fn);
  task.scope = scope;
  if (scope) task.token = scope->onEnd([this, id] { cancel(id); });
  // The cancel action found nothing, as the task is not in the maps yet; the returned id is simply
  // not pending.
  if (scope && scope->ended()) return id;  // cancelled at once by onEnd
  queue_.emplace(key, id);
  tasks_.emplace(id, std::make_pair(key, std::move(task)));
  return id;
}

TaskId Loop::post(std::function<void()> fn, Scope* scope) {
  return schedule(now(), -1, std::move(fn), scope);
}

TaskId Loop::delay(double ms, std::function<void()> fn, Scope* scope) {
  return schedule(now() + (ms > 0 ? ms : 0), -1, std::move(fn), scope);
}

TaskId Loop::every(double ms, std::function<void()> fn, Scope* scope) {
  // At least 1 ms: with a zero interval the timer would fall due again at the same virtual time
  // and advance() would not end.
  double interval = ms > 1 ? ms : 1;
  return schedule(now() + interval, interval, std::move(fn), scope);
}

void Loop::cancel(TaskId id) {
  auto it = tasks_.find(id);
  if (it == tasks_.end()) return;
  queue_.erase(it->second.first);
  Scope* scope = it->second.second.scope;
  Scope::Token token = it->second.second.token;
  auto fn = std::move(it->second.second.fn);  // destroyed after the maps are consistent
  tasks_.erase(it);
  if (scope) scope->forget(token);
}

bool Loop::pending(TaskId id) const {
  return tasks_.count(id) != 0;
}

bool Loop::runOneDue(double limit) {
  if (queue_.empty()) return false;
  auto qit = queue_.begin();
  if (qit->first.first > limit) return false;
  TaskId id = qit->second;
  queue_.erase(qit);
  auto tit = tasks_.find(id);
  Task& task = tit->second.second;
  if (kind_ == ClockKind::Virtual && task.due > virtualNow_) virtualNow_ = task.due;
  std::function<void()> fn;
  if (task.interval >= 0) {
    // Re-arm before running, so the handler may cancel its own timer.
    double next = task.origin + static_cast<double>(++task.runs + 1) * task.interval;
    // With interval 10 and next 20 at time 57, origin becomes 47 and next 57; the run after that
    // is due at 47 + 2 * 10 = 67.
    if (kind_ == ClockKind::Real && next < now()) {
      // Fell behind (a long task): go on from now rather than running a burst of catch-ups.
      task.origin = now() - task.interval;
      task.runs = 0;
      next = now();
    }
    task.due = next;
    // A new sequence number puts the timer behind tasks already waiting for the same time; the id
    // the caller holds stays the same.
    Key key{next, ++seq_};
    tit->second.first = key;
    queue_.emplace(key, id);
    // Copied, since a handler that cancels its own timer destroys the stored closure while it
    // runs.
    fn = task.fn;
  } else {
    fn = std::move(task.fn);
    if (task.scope) task.scope->forget(task.token);
    tasks_.erase(tit);
  }
  runGuarded(fn);
  finishTask();
  return true;
}

void Loop::finishTask() {
  releaseDeferred();
  if (afterTask_) afterTask_();
}

void Loop::runTask(const std::function<void()>& fn) {
  runGuarded(fn);
  finishTask();
}

void Loop::keepUntilTaskEnd(std::shared_ptr<const void> object) {
  if (object) deferred_.push_back(std::move(object));
}

void Loop::releaseDeferred() {
  // Destructors may defer more objects; drop until nothing is left.
  while (!deferred_.empty()) {
    auto batch = std::move(deferred_);
    deferred_.clear();
    batch.clear();
  }
}

void Loop::advance(double ms) {
  if (kind_ == ClockKind::Real) {
    runDue();
    return;
  }
  advanceTo(virtualNow_ + (ms > 0 ? ms : 0));
}

void Loop::advanceTo(double target) {
  if (kind_ == ClockKind::Real) {
    runDue();
    return;
  }
  if (target < virtualNow_) target = virtualNow_;
  while (runOneDue(target)) {
  }
  // The clock ends at the target even when the last task was due earlier: advance(25) from 0 with
  // an every(10) timer runs it at 10 and 20, then leaves 25.
  virtualNow_ = target;
}

void Loop::runDue() {
  // The limit is read once, so on the real clock a task that falls due after it waits for the next
  // call.
  double limit = now();
  while (runOneDue(limit)) {
  }
}

double Loop::untilNextDue() const {
  if (queue_.empty()) return -1;
  double d = queue_.begin()->first.first - now();
  return d > 0 ? d : 0;
}

double Loop::random() {
  return std::uniform_real_distribution<double>(0.0, 1.0)(rng_);
}

}  // namespace lectern::rt
