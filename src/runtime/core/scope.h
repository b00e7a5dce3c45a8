#pragma once
// An owner scope: every registration that a module's code makes (stage and application
// listeners, delays, timers, tweens, drags, sound channels, video streams, nested loads)
// is recorded in the scope of that module, and ending the scope cancels all of it.
//
// Registries hand the scope a cancel action; the action must be safe to run when the thing it
// cancels has already ended on its own (cancel by id, not by raw pointer). A registry that ends
// a registration by itself calls forget() so the scope does not grow without bound.
#include <cstdint>
#include <functional>
#include <map>

namespace lectern::rt {

class Scope {
 public:
  using Token = std::uint64_t;

  Scope() = default;
  ~Scope() { end(); }
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;

  // Records a cancel action; returns a token for forget(). After end(), the action runs at once.
  Token onEnd(std::function<void()> cancel) {
    if (ended_) {
      cancel();
      return 0;
    }
    Token t = ++next_;
    actions_.emplace(t, std::move(cancel));
    return t;
  }

  // Drops a recorded action without running it (the registration ended by itself).
  void forget(Token t) { actions_.erase(t); }

  // Runs every recorded action, newest first. Idempotent.
  void end() {
    ended_ = true;
    while (!actions_.empty()) {
      auto it = std::prev(actions_.end());
      auto action = std::move(it->second);
      actions_.erase(it);
      action();
    }
  }

  bool ended() const { return ended_; }
  std::size_t size() const { return actions_.size(); }

 private:
  std::map<Token, std::function<void()>> actions_;
  Token next_ = 0;
  bool ended_ = false;
};

}  // namespace lectern::rt
