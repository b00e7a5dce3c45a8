#pragma once
// MainBase, the base of the level games' document class: it starts once the root is on the
// stage, cleans up when it leaves, and pauses the registered clips (and the music clip
// `mc_bgm`) with the application's focus. Focus return plays on every registered clip that is
// in a container, visible and strictly between its first and last frame.
#include <memory>
#include <vector>

#include "runtime/module/module_clip.h"

namespace lectern::rt {
class Stage;
}

namespace lectern::games {

class MainBase : public rt::ModuleClip {
 public:
  // `standsAlone`: the build without the base's services: no focus handling, no clean-up on
  // removal and nothing registered for pause.
  explicit MainBase(const rt::ClassArgs& args, bool standsAlone = false);
  ~MainBase() override;

  const std::vector<std::shared_ptr<rt::MovieClip>>& loop1Mcs() const { return loop1Mcs_; }

 protected:
  virtual void init();
  virtual void onRemoveFromStage();
  virtual void addLoop1Mc(const std::shared_ptr<rt::MovieClip>& clip);
  virtual void clear();
  virtual void onActivate();
  virtual void onDeactivate();

  std::shared_ptr<rt::Stage> startStage() const;

 private:
  void onAdded();
  void onRemoved();
  void onAppActivate() { onActivate(); }
  void onAppDeactivate() { onDeactivate(); }

  bool standsAlone_;
  std::vector<std::shared_ptr<rt::MovieClip>> loop1Mcs_;
  std::weak_ptr<rt::DisplayObject> stage_;
};

}  // namespace lectern::games
