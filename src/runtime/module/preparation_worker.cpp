/*
 * Runs queued jobs one after another on a single background thread. prepareAwayFromTheLoop() wraps
 * a preparation in a job; the thread publishes the outcome in the PreparationJob, which the caller
 * polls with finished() and empties with take(). Two kinds of lock are kept apart: the Worker's
 * guards the queue, each PreparationJob's guards its result.
 */
#include "runtime/module/preparation_worker.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <thread>

namespace lectern::rt {
namespace {

// Started at the first job; at the end of the program the job under way finishes (it is
// bounded by the cost limits) and the others are dropped.
class Worker {
 public:
  static Worker& instance() {
    static Worker worker;
    return worker;
  }

  void submit(std::function<void()> job) {
    std::lock_guard lock(mutex_);
    // Started under the lock, so two first callers cannot both start it.
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    jobs_.push_back(std::move(job));
    wake_.notify_one();
  }

  ~Worker() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
      jobs_.clear();
      wake_.notify_one();
    }
    // Joined without the lock, which run() needs to see stopping_ and return.
    if (thread_.joinable()) thread_.join();
  }

 private:
  void run() {
    std::unique_lock lock(mutex_);
    while (true) {
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      auto job = std::move(jobs_.front());
      jobs_.pop_front();
      // Released during the job so that submit() does not wait for it.
      lock.unlock();
      job();
      lock.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace

bool PreparationJob::finished() const {
  std::lock_guard lock(mutex_);
  return finished_;
}

std::unique_ptr<PreparedModule> PreparationJob::take(std::string& error) {
  std::lock_guard lock(mutex_);
  error = error_;
  // The result is moved out, so a second take() gives null.
  return std::move(result_);
}

void prepareAwayFromTheLoop(std::shared_ptr<PreparationJob> job,
                            std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                            const CostLimits& limits, ModuleSoundDecoder decodeSound) {
  Worker::instance().submit([job, bytes, limits, decodeSound = std::move(decodeSound)] {
    std::unique_ptr<PreparedModule> result;
    std::string error;
    if (job->abandoned_) {
      error = "the load was abandoned";
    } else {
      try {
        result = prepareModule(*bytes, limits, decodeSound, error, &job->abandoned_);
      } catch (const std::exception& e) {
        result.reset();
        error = std::string("the module could not be read: ") + e.what();
      } catch (...) {
        result.reset();
        error = "the module could not be read";
      }
    }
    // Result, error and flag change under one lock, so finished() cannot be true before the result
    // is there.
    std::lock_guard lock(job->mutex_);
    job->result_ = std::move(result);
    job->error_ = std::move(error);
    job->finished_ = true;
  });
}

}  // namespace lectern::rt
