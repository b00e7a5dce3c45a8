#pragma once
// Mc, the play-once watcher of the level games: it watches one clip on every frame and, when
// the clip has shown its last frame the given number of times, stops it there, stops watching
// and calls back with itself. destroy() stops the clip, stops watching and takes the clip off
// its container.
#include <functional>
#include <memory>

#include "runtime/core/trackable.h"

namespace lectern::rt {
class MovieClip;
}

namespace lectern::games {

class Mc : public rt::Trackable {
 public:
  using Callback = std::function<void(Mc&)>;

  explicit Mc(std::shared_ptr<rt::MovieClip> clip, int loop = 1, Callback callback = nullptr);
  ~Mc() override;
  Mc(const Mc&) = delete;
  Mc& operator=(const Mc&) = delete;

  void destroy();

  const std::shared_ptr<rt::MovieClip>& clip() const { return mc_; }
  int passes() const { return currLoop_; }
  bool watching() const { return watching_; }

 private:
  void onFrame();
  void unwatch();

  std::shared_ptr<rt::MovieClip> mc_;
  Callback cb_;
  int loop_;
  int currLoop_ = 0;
  bool watching_ = false;
};

}  // namespace lectern::games
