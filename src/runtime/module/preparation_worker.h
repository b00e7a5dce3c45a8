#pragma once
// The thread on which modules are prepared (prepared_module.h) away from the loop. One job
// runs at a time, in the order given; a job abandoned before it starts is skipped, and one
// abandoned while it runs stops between media. What a job throws is its failure.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "runtime/module/prepared_module.h"

namespace lectern::rt {

class PreparationJob {
 public:
  // Set on the loop: nobody waits for the result any more.
  void abandon() { abandoned_ = true; }
  bool finished() const;
  // After finished(): the prepared module, or none with the reason in `error`.
  std::unique_ptr<PreparedModule> take(std::string& error);

 private:
  friend void prepareAwayFromTheLoop(std::shared_ptr<PreparationJob> job,
                                     std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                                     const CostLimits& limits, ModuleSoundDecoder decodeSound);
  std::atomic<bool> abandoned_{false};
  mutable std::mutex mutex_;
  bool finished_ = false;
  std::unique_ptr<PreparedModule> result_;
  std::string error_;
};

// Queues the preparation of `bytes` under `limits`; the job is finished when it is done.
void prepareAwayFromTheLoop(std::shared_ptr<PreparationJob> job,
                            std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                            const CostLimits& limits, ModuleSoundDecoder decodeSound);

}  // namespace lectern::rt
